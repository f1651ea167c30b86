// Puts the storage backends on the page for the browser tests to drive.
import { BrowserStorageBackend } from '../../../editor/project/backends/browserStorageBackend';
import { DeviceFolderBackend } from '../../../editor/project/backends/deviceFolderBackend';
import { ProjectManager } from '../../../editor/project/backends/projectManager';

const storage = { BrowserStorageBackend, DeviceFolderBackend, ProjectManager };

declare global {
  interface Window {
    korvelStorage?: typeof storage;
  }
}

window.korvelStorage = storage;
