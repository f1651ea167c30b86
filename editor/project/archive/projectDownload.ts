// Decides what a download of project files is: one file as it is, or a zip named
// after the project holding the whole project or the selected files and folders.
import { buildArchive, collectFolder, type ArchiveFile, type ArchiveSource } from './projectArchive';

export interface DownloadSource extends ArchiveSource {
  fileExists(path: string[]): Promise<boolean>;
}

export interface PreparedDownload {
  fileName: string;
  blob: Blob;
}

/** The file to hand to the user for these paths, or null when there is nothing to hand. */
export async function prepareDownload(
  source: DownloadSource,
  paths: readonly string[][],
  name = 'project',
  extension = 'zip',
): Promise<PreparedDownload | null> {
  if (paths.length === 0) return null;
  const zipName = `${name}.${extension}`;
  if (paths.some((path) => path.length === 0)) {
    return { fileName: zipName, blob: await buildArchive(await collectFolder(source, [], [])) };
  }
  if (paths.length === 1 && (await source.fileExists(paths[0]))) {
    const bytes = await source.readBytes(paths[0]);
    if (bytes === null) throw new Error(`projectDownload: could not read ${paths[0].join('/')}`);
    return { fileName: paths[0][paths[0].length - 1], blob: new Blob([bytes as Uint8Array<ArrayBuffer>]) };
  }
  const files: ArchiveFile[] = [];
  for (const path of paths) {
    const ownName = path[path.length - 1];
    if (await source.fileExists(path)) {
      const bytes = await source.readBytes(path);
      if (bytes === null) throw new Error(`projectDownload: could not read ${path.join('/')}`);
      files.push({ name: ownName, bytes });
    } else {
      files.push(...(await collectFolder(source, path, [ownName])));
    }
  }
  return { fileName: zipName, blob: await buildArchive(files) };
}
