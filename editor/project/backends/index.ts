// The storage backends a project is read from and written to: browser storage, a device folder, the desktop.
export { BrowserStorageBackend } from './browserStorageBackend';
export { DesktopFolderBackend, readRecentProjects } from './desktopFolderBackend';
export { DeviceFolderBackend } from './deviceFolderBackend';
export { ProjectManager } from './projectManager';
export { onProjectRootMissing } from './projectRootGuard';
export type { FileEntry, StorageBackend } from './storageBackend';
