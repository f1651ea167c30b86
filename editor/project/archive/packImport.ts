// Unpacks an asset pack (".kv-pack" or any zip) into a new folder under assets/. The
// pack's folder name never replaces an existing folder, and every entry is checked
// before the first byte is written, so a bad pack lands nothing.
import { ArchiveRefusedError } from './archiveChecks';
import { isJsonObject, parseJsonOrNull } from '../documentJson';
import { baseNameOf } from '../fileTypes';
import { freeNumberedName } from '../freeNames';
import { InvalidArchiveError, type ArchiveEntry } from './checkedArchive';
import { openArchive } from './projectArchive';
import { segmentProblem, UnsafePathError } from '../projectPath';
import { PACK_CREDITS_FILE, type PackCredits } from '../projectRecords';

export type PackImportResult =
  | { ok: false; error: string }
  | { ok: true; folderName: string; credits: PackCredits | null };

/** What the import needs of the project's storage. */
export interface PackImportTarget {
  /** True when the folder lists any entry; a missing folder has none. */
  folderHasEntries(path: string[]): Promise<boolean>;
  createFolder(path: string[]): Promise<void>;
  writeBytes(path: string[], bytes: Uint8Array): Promise<void>;
}

/** The pack's own folder (when every file sits under one top-level folder) and its name. */
export function packLayout(entries: readonly ArchiveEntry[], fileName: string): { prefixLength: number; baseName: string } {
  const first = entries[0]?.path[0];
  const singleRoot = first !== undefined && entries.every((entry) => entry.path.length > 1 && entry.path[0] === first);
  const baseName = singleRoot ? first : baseNameOf(fileName);
  // A file name that could not name a folder falls back like an empty one.
  return { prefixLength: singleRoot ? 1 : 0, baseName: baseName === '' || segmentProblem(baseName) ? 'pack' : baseName };
}

export async function importPackInto(target: PackImportTarget, file: Blob & { name: string }): Promise<PackImportResult> {
  let entries: ArchiveEntry[];
  try {
    entries = (await openArchive(file)).entries;
  } catch (error) {
    if (error instanceof UnsafePathError || error instanceof ArchiveRefusedError) return { ok: false, error: error.message };
    if (!(error instanceof InvalidArchiveError)) console.warn('packImport: could not read the pack:', error);
    return { ok: false, error: 'Not a valid zip/pack file.' };
  }
  if (entries.length === 0) return { ok: false, error: 'The pack is empty.' };

  const { prefixLength, baseName } = packLayout(entries, file.name);
  const folderName = await freeNumberedName(baseName, (name) => target.folderHasEntries(['assets', name]));
  const root = ['assets', folderName];
  const created = new Set<string>();
  let credits: PackCredits | null = null;

  for (const entry of entries) {
    const inner = entry.path.slice(prefixLength);
    if (inner.length === 0) continue;
    const folders = inner.slice(0, -1);
    for (let depth = 0; depth <= folders.length; depth += 1) {
      const folder = [...root, ...folders.slice(0, depth)];
      const key = folder.join('/');
      if (created.has(key)) continue;
      created.add(key);
      await target.createFolder(folder);
    }
    const bytes = await entry.read();
    await target.writeBytes([...root, ...inner], bytes);
    if (inner[inner.length - 1] === PACK_CREDITS_FILE) {
      const record = parseJsonOrNull(new TextDecoder().decode(bytes));
      if (isJsonObject(record)) credits = record as unknown as PackCredits;
      else console.warn(`packImport: ${inner.join('/')} is not a credits record; ignored`);
    }
  }
  return { ok: true, folderName, credits };
}
