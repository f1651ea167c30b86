// Project archives: packing a project into a zip, unpacking one, importing packs. The functions
// here load the archive code when first called; the types and checks need none of it.
export { importPackInto, openArchive, prepareDownload, unpackProjectArchive } from './archiveEntries';
export type { CheckedArchive } from './checkedArchive';
export { InvalidArchiveError, isProjectArchive } from './checkedArchive';
export type { PackImportResult } from './packImport';
export type { ArchiveTarget } from './projectArchive';
export type { DownloadSource } from './projectDownload';
