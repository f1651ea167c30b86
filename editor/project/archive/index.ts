// Project archives: packing a project into a zip, unpacking one, importing packs.
export type { PackImportResult } from './packImport';
export { openArchive } from './projectArchive';
export type { CheckedArchive } from './projectArchive';
