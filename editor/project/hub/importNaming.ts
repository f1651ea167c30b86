// The name a ".korvel" archive is imported under: its project.json's name when that is
// usable, else the file name; in browser storage a taken folder name gets " (1)", " (2)" ….
import { projectNameProblem } from './projectNameRule';

/** The file name without a final ".korvel" (any case), trimmed. */
export function archiveBaseName(fileName: string): string {
  return fileName.replace(/\.korvel$/i, '').trim();
}

/**
 * The name to import under, or null when neither the archive's own name nor the file
 * name passes the project name rule. An archive's name is outside input: it names the
 * new folder, so it is held to the same rule as a typed name.
 */
export function importName(fileName: string, archiveName: unknown): string | null {
  if (typeof archiveName === 'string' && archiveName.trim() !== '' && projectNameProblem(archiveName) === null) {
    return archiveName.trim();
  }
  const base = archiveBaseName(fileName);
  return projectNameProblem(base) === null ? base : null;
}

/** `name`, or the first of "name (1)", "name (2)" … that no listed project has as its id. */
export function freeImportName(name: string, takenIds: readonly string[]): string {
  const taken = new Set(takenIds);
  if (!taken.has(name)) return name;
  for (let n = 1; ; n += 1) {
    const candidate = `${name} (${n})`;
    if (!taken.has(candidate)) return candidate;
  }
}
