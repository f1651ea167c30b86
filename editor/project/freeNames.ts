// Names the store picks so that nothing it writes replaces an existing entry: the copy
// names of a duplicate, the folder of an imported pack, and the refusal when a name
// the author chose is taken.
import { baseNameOf } from './fileTypes';

/** A create, rename or move was refused because an entry of that name exists in the folder. */
export class NameTakenError extends Error {
  constructor(readonly names: string[], folder: string) {
    super(names.length === 1
      ? `An entry named "${names[0]}" already exists in ${folder}`
      : `Entries named ${names.map((name) => `"${name}"`).join(', ')} already exist in ${folder}`);
    this.name = 'NameTakenError';
  }
}

/** "<base> copy<ext>", then "<base> copy 2<ext>", "<base> copy 3<ext>" … */
export function copyName(fileName: string, attempt: number): string {
  const base = baseNameOf(fileName);
  const ext = fileName.slice(base.length);
  return attempt <= 1 ? `${base} copy${ext}` : `${base} copy ${attempt}${ext}`;
}

/** The first copy name for which `isTaken` says no. */
export async function freeCopyName(fileName: string, isTaken: (name: string) => Promise<boolean>): Promise<string> {
  for (let attempt = 1; ; attempt += 1) {
    const candidate = copyName(fileName, attempt);
    if (!(await isTaken(candidate))) return candidate;
  }
}

/** "<base>", then "<base> (2)", "<base> (3)" … until `isTaken` says no. */
export async function freeNumberedName(base: string, isTaken: (name: string) => Promise<boolean>): Promise<string> {
  if (!(await isTaken(base))) return base;
  for (let attempt = 2; ; attempt += 1) {
    const candidate = `${base} (${attempt})`;
    if (!(await isTaken(candidate))) return candidate;
  }
}
