// Unpacking a preview build into the desktop preview folder. The folder lives under the
// shared temporary folder, so it is made anew by this user and checked to be the user's
// own before anything is written; files of an earlier build cannot stand in for files
// this build lacks. The host writes the files only into that folder (fill_game_preview).
import { fs, invoke } from '../../platform';
import type { HostFileStatus } from '../../platform';
import type { CheckedArchive } from '../../project/archive';

export const PREVIEW_FOLDER_NAME = 'korvel-preview';

function refused(folder: string): Error {
  return new Error(`The preview folder ${folder} is a link, not a folder, or belongs to another user; remove it and try again.`);
}

/**
 * Makes an empty folder of the user's own at `folder`, or fails saying why not. Whatever
 * stands there is checked and removed first; the folder is then made exclusively (an entry
 * put there in the meantime fails the call) and checked again, so it cannot be swapped
 * for a link or another user's folder between the check and the writes.
 */
export async function preparePreviewFolder(folder: string): Promise<void> {
  if (await fs.exists(folder)) {
    if (!isOwnFolder(await fs.stat(folder))) throw refused(folder);
    await fs.remove(folder, { recursive: true });
  }
  await fs.mkdir(folder, { recursive: false, mode: 0o700 });
  if (!isOwnFolder(await fs.stat(folder))) throw refused(folder);
}

function isOwnFolder(status: HostFileStatus): boolean {
  return !status.isSymlink && status.ownedByUser === true && status.isDirectory;
}

/**
 * Writes the checked archive's files below `folder`, in the zip's order, with one host
 * call: their bytes back to back, cut by the list of names and sizes. One call per file
 * cost more than the writing itself. The server on `port` answers its held requests
 * once the call has ended.
 */
export async function unpackInto(folder: string, archive: CheckedArchive, port: number): Promise<void> {
  const contents = await Promise.all(archive.entries.map((entry) => entry.read()));
  const bytes = new Uint8Array(contents.reduce((sum, file) => sum + file.length, 0));
  let offset = 0;
  for (const file of contents) {
    bytes.set(file, offset);
    offset += file.length;
  }
  const files = archive.entries.map((entry, index) => ({ path: entry.path.join('/'), size: contents[index].length }));
  await invoke<void>('fill_game_preview', { gameDir: folder, port, files, contents: bytes });
}
