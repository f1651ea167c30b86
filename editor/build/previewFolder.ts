// Unpacking a preview build into the desktop preview folder. The folder lives under the
// shared temporary folder, so it is checked to be the user's own before anything is
// written, and it is emptied first so files of an earlier build cannot stand in for
// files this build lacks.
import JSZip from 'jszip';
import { fs } from '../platform';
import { parseArchiveEntryName } from '../project/projectPath';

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

/** Writes the zip's files below `folder`, one after another; entries that would leave it are refused. */
export async function unpackInto(folder: string, zip: JSZip): Promise<void> {
  for (const entry of Object.values(zip.files)) {
    if (entry.dir) continue;
    const segments = parseArchiveEntryName(entry.name);
    const bytes = await entry.async('uint8array');
    if (segments.length > 1) await fs.mkdir(`${folder}/${segments.slice(0, -1).join('/')}`, { recursive: true });
    await fs.writeFile(`${folder}/${segments.join('/')}`, bytes);
  }
}
