// The storage backends a project is read from and written to: browser storage, a device folder, the desktop.
export { BrowserStorageBackend } from './browserStorageBackend';
export { DesktopFolderBackend, readRecentProjects } from './desktopFolderBackend';
export { DeviceFolderBackend } from './deviceFolderBackend';
export { ProjectManager } from './projectManager';
export { onProjectRootMissing } from './projectRootGuard';
export type { FileEntry, StorageBackend } from './storageBackend';
export { errorReason, FileReadError } from './storageBackend';
export { canUseDeviceFolders } from './defaultBackend';
export { getDefaultBackend } from './defaultBackend';
export type { ProjectListEntry } from './storageBackend';
export type { WriteData } from './storageBackend';
export { resetDefaultBackend } from './defaultBackend';
export { originStorageProblem, type OriginStorageProblem } from './folderAccess';
