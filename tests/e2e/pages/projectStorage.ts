// Puts the storage backends on the page for the browser tests to drive.
import { BrowserStorageBackend, DeviceFolderBackend, ProjectManager } from '../../../editor/project/backends';

const storage = { BrowserStorageBackend, DeviceFolderBackend, ProjectManager };

declare global {
  interface Window {
    korvelStorage?: typeof storage;
  }
}

window.korvelStorage = storage;
