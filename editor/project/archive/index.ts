// Project archives: packing a project into a zip, unpacking one, importing packs.
export type { PackImportResult } from './packImport';
export { openArchive } from './projectArchive';
export type { CheckedArchive } from './projectArchive';
export { unpackProjectArchive } from './projectArchive';
export type { ArchiveTarget } from './projectArchive';
export { prepareDownload } from './projectDownload';
export type { DownloadSource } from './projectDownload';
export { InvalidArchiveError } from './projectArchive';
export { isProjectArchive } from './projectArchive';
export { importPackInto } from './packImport';
