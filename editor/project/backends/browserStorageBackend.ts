// Projects kept in the browser's origin-private file system, one folder per project
// under "projects"; the last open project's handle is kept in IndexedDB.
import { ensureReadWritePermission } from './folderAccess';
import { deleteStoredHandle, getStoredHandle, putStoredHandle } from './handleDatabase';
import { HandleProjectBackend } from './handleProjectBackend';
import { ProjectManager } from './projectManager';
import type { ProjectListEntry } from './storageBackend';

const SESSION_KEY = 'projectHandle';

export class BrowserStorageBackend extends HandleProjectBackend {
  constructor(manager: ProjectManager = new ProjectManager()) {
    super(manager);
  }

  async restoreSession(): Promise<boolean> {
    await this.manager.init();
    const stored = await getStoredHandle(SESSION_KEY);
    if (!stored) return false;
    if (await ensureReadWritePermission(stored)) {
      this.handle = stored;
      return true;
    }
    await deleteStoredHandle(SESSION_KEY);
    return false;
  }

  async saveSession(): Promise<void> {
    if (this.handle) await putStoredHandle(SESSION_KEY, this.handle);
  }

  async clearSession(): Promise<void> {
    await deleteStoredHandle(SESSION_KEY);
    this.handle = undefined;
  }

  async listProjects(): Promise<ProjectListEntry[]> {
    await this.manager.init();
    return this.manager.listProjects();
  }

  async openProject(name: string): Promise<boolean> {
    await this.manager.init();
    const folder = await this.manager.openProject(name);
    if (!folder) return false;
    this.handle = folder;
    return true;
  }

  async createProject(name: string): Promise<boolean> {
    await this.manager.init();
    this.handle = await this.manager.createProject(name);
    return true;
  }

  async createProjectFromZip(name: string, zipBlob: Blob): Promise<boolean> {
    await this.manager.init();
    this.handle = await this.manager.createProjectFromZip(name, zipBlob);
    return true;
  }

  async deleteProject(name: string): Promise<void> {
    await this.manager.init();
    await this.manager.deleteProject(name);
  }

  async renameProject(name: string, newName: string): Promise<boolean> {
    await this.manager.init();
    return this.manager.renameProject(name, newName);
  }
}
