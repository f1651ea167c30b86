// The one default backend of the editor: the desktop folder inside the desktop host,
// browser storage everywhere else.
import { isDesktopApp } from '../../platform';
import { BrowserStorageBackend } from './browserStorageBackend';
import { DesktopFolderBackend } from './desktopFolderBackend';
import { isInsideItchFrame } from '../embeddingFrame';
import { directoryPicker } from './fileSystemAccess';
import type { StorageBackend } from './storageBackend';

let defaultBackend: StorageBackend | null = null;

export function getDefaultBackend(): StorageBackend {
  defaultBackend ??= isDesktopApp() ? new DesktopFolderBackend() : new BrowserStorageBackend();
  return defaultBackend;
}

/** Forgets the default backend; the next call makes a new one. */
export function resetDefaultBackend(): void {
  defaultBackend = null;
}

/** The page offers the folder picker and is not framed by the itch store. */
export function canUseDeviceFolders(): boolean {
  return directoryPicker() !== undefined && !isInsideItchFrame();
}

export { isDesktopApp };
