// How the asset registry follows the files: records keep their id (and so every
// reference to them) when their file is renamed or moved, and go when it is deleted.
import { fileMetaFromRecord, type FileMeta } from '../fileMeta';

/** The record pointed at a new path; id, type, build flag and props stay. */
export function withPath(meta: FileMeta, pathText: string): FileMeta {
  return fileMetaFromRecord(meta.id, { path: pathText, type: meta.type, copyToBuild: meta.copyToBuild, props: meta.props });
}

function isAtOrBelow(pathText: string, entryPath: string): boolean {
  return pathText === entryPath || pathText.startsWith(`${entryPath}/`);
}

/** The records that remain once the entry at `entryPath` (a file, or a folder with its contents) is gone. */
export function withoutEntry(metas: readonly FileMeta[], entryPath: string): FileMeta[] {
  return metas.filter((meta) => !isAtOrBelow(meta.path, entryPath));
}

/** Records below the folder `fromPath` moved below `toPath`. */
export function withFolderRenamed(metas: readonly FileMeta[], fromPath: string, toPath: string): FileMeta[] {
  return metas.map((meta) => (meta.path.startsWith(`${fromPath}/`) ? withPath(meta, toPath + meta.path.slice(fromPath.length)) : meta));
}

/** Replaces the record with the same id in place, or appends it. */
export function withRecord(metas: readonly FileMeta[], record: FileMeta): FileMeta[] {
  const index = metas.findIndex((meta) => meta.id === record.id);
  if (index < 0) return [...metas, record];
  const next = [...metas];
  next[index] = record;
  return next;
}
