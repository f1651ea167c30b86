// The names an author may give a new or renamed entry, and the free name offered for a
// new document. Besides what could leave the folder, names ending in a dot or a space
// are refused: several file systems drop those characters, so the file would not be
// found again under the name the project records.
import { segmentProblem } from '../projectPath';

export type NameProblem = 'empty' | 'relative' | 'separator' | 'trailing' | 'unsafe' | 'taken';

/** Why `name` cannot be used in a folder holding `takenNames`, or null when it can. */
export function nameProblem(name: string, takenNames: readonly string[] = []): NameProblem | null {
  if (name.trim() === '') return 'empty';
  if (name === '.' || name === '..') return 'relative';
  if (name.includes('/') || name.includes('\\')) return 'separator';
  if (name.endsWith('.') || name.endsWith(' ')) return 'trailing';
  if (segmentProblem(name)) return 'unsafe';
  const lower = name.toLowerCase();
  // Storage may match names without regard to case, so "Hero.png" takes "hero.png" too.
  if (takenNames.some((taken) => taken.toLowerCase() === lower)) return 'taken';
  return null;
}

/** "untitled", then "untitled 2", "untitled 3" … whose "<name>.<extension>" the folder lacks. */
export function freeDocumentName(base: string, extension: string, takenNames: readonly string[]): string {
  const taken = new Set(takenNames.map((name) => name.toLowerCase()));
  const fileName = (candidate: string) => (extension ? `${candidate}.${extension}` : candidate).toLowerCase();
  if (!taken.has(fileName(base))) return base;
  for (let attempt = 2; ; attempt += 1) {
    const candidate = `${base} ${attempt}`;
    if (!taken.has(fileName(candidate))) return candidate;
  }
}
