// Unpacking a preview build into the desktop preview folder. The folder lives under the
// shared temporary folder, so it is checked to be the user's own before anything is
// written, and it is emptied first so files of an earlier build cannot stand in for
// files this build lacks.
import { fs } from '../platform';
import type { CheckedArchive } from '../project/projectArchive';

export const PREVIEW_FOLDER_NAME = 'korvel-preview';

/** Makes an empty folder of the user's own at `folder`, or fails saying why not. */
export async function preparePreviewFolder(folder: string): Promise<void> {
  if (await fs.exists(folder)) {
    const status = await fs.stat(folder);
    if (status.isSymlink || status.ownedByUser !== true || !status.isDirectory) {
      throw new Error(`The preview folder ${folder} is a link, not a folder, or belongs to another user; remove it and try again.`);
    }
    await fs.remove(folder, { recursive: true });
  }
  await fs.mkdir(folder, { recursive: true, mode: 0o700 });
}

/** Writes the checked archive's files below `folder`, one after another, in the zip's order. */
export async function unpackInto(folder: string, archive: CheckedArchive): Promise<void> {
  for (const entry of archive.entries) {
    const bytes = await entry.read();
    if (entry.path.length > 1) await fs.mkdir(`${folder}/${entry.path.slice(0, -1).join('/')}`, { recursive: true });
    await fs.writeFile(`${folder}/${entry.path.join('/')}`, bytes);
  }
}
