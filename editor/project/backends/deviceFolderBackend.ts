// Projects in folders of the device that the user grants through the folder picker.
// Each granted folder is a record of "recentHandles"; the open one's id is kept in
// local storage for the next start.
import { ensureReadWritePermission, hasReadWritePermission, pickProjectFolder } from './folderAccess';
import { HandleProjectBackend } from './handleProjectBackend';
import { deleteRecentHandle, getRecentHandle, listRecentHandles, putRecentHandle } from './handleDatabase';
import { openArchive, unpackProjectArchive } from '../archive';
import { handleTarget, ProjectManager, scaffoldNewProjectFiles } from './projectManager';
import { checkName } from '../projectPath';
import { newProjectId } from '../projectSettings';
import type { ProjectListEntry } from './storageBackend';

export const LAST_DEVICE_PROJECT_KEY = 'fsa_last_project_id';

export class DeviceFolderBackend extends HandleProjectBackend {
  projectId: string | undefined;

  constructor(
    manager: ProjectManager = new ProjectManager(),
    private readonly pickFolder: () => Promise<FileSystemDirectoryHandle | null> = pickProjectFolder,
  ) {
    super(manager);
  }

  async restoreSession(): Promise<boolean> {
    const id = localStorage.getItem(LAST_DEVICE_PROJECT_KEY);
    if (!id) return false;
    const record = await getRecentHandle(id);
    if (!record || !(await ensureReadWritePermission(record.handle))) return false;
    this.handle = record.handle;
    this.projectId = record.id;
    return true;
  }

  async saveSession(): Promise<void> {
    if (this.handle && this.projectId) localStorage.setItem(LAST_DEVICE_PROJECT_KEY, this.projectId);
  }

  async clearSession(): Promise<void> {
    localStorage.removeItem(LAST_DEVICE_PROJECT_KEY);
    this.handle = undefined;
    this.projectId = undefined;
  }

  async listProjects(): Promise<ProjectListEntry[]> {
    const projects: ProjectListEntry[] = [];
    for (const record of await listRecentHandles()) {
      const listed: ProjectListEntry = { id: record.id, name: record.name, modified: 0 };
      if (await hasReadWritePermission(record.handle)) {
        const meta = await this.manager.getProjectMeta(record.handle);
        if (typeof meta?.name === 'string' && meta.name.trim() !== '') listed.name = meta.name;
        const icon = meta?.['project.icon'];
        if (typeof icon === 'string' && icon !== '') listed.icon = icon;
        try {
          listed.modified = (await (await record.handle.getFileHandle('project.json')).getFile()).lastModified;
        } catch {
          // No readable project.json: the time stays unknown.
        }
      }
      projects.push(listed);
    }
    return projects;
  }

  /** Opens a known record, or with an unknown id ("" from the hub) asks for a folder. */
  async openProject(id: string): Promise<boolean> {
    const record = id ? await getRecentHandle(id) : undefined;
    if (record) {
      if (!(await ensureReadWritePermission(record.handle))) return false;
      this.handle = record.handle;
      this.projectId = record.id;
      return true;
    }
    const folder = await this.pickFolder();
    if (!folder) return false;
    const meta = await this.manager.getProjectMeta(folder);
    const stored = typeof meta?.name === 'string' ? meta.name.trim() : '';
    await this.remember(folder, stored !== '' ? stored : folder.name);
    return true;
  }

  async relocateProject(): Promise<boolean> {
    const record = this.projectId ? await getRecentHandle(this.projectId) : undefined;
    if (!record) return false;
    const folder = await this.pickFolder();
    if (!folder || !(await this.manager.fileExists(folder, ['project.json']))) return false;
    await putRecentHandle({ ...record, handle: folder });
    this.handle = folder;
    return true;
  }

  async createProject(name: string): Promise<boolean> {
    checkName(name, 'project name');
    const parent = await this.pickFolder();
    if (!parent) return false;
    const folder = await this.manager.freshProjectFolder(parent, name);
    await scaffoldNewProjectFiles(this.manager, folder, name);
    await this.remember(folder, name);
    await this.saveSession();
    return true;
  }

  async createProjectFromZip(name: string, zipBlob: Blob): Promise<boolean> {
    // A bad archive is refused before the user is asked for a folder.
    checkName(name, 'project name');
    const archive = await openArchive(zipBlob);
    const parent = await this.pickFolder();
    if (!parent) return false;
    const folder = await this.manager.freshProjectFolder(parent, name);
    await unpackProjectArchive(handleTarget(this.manager, folder), archive, name);
    await this.remember(folder, name);
    await this.saveSession();
    return true;
  }

  private async remember(folder: FileSystemDirectoryHandle, name: string): Promise<void> {
    const id = newProjectId();
    await putRecentHandle({ id, name, handle: folder });
    this.handle = folder;
    this.projectId = id;
  }

  /** Forgets the record; the folder and its files stay. */
  async deleteProject(id: string): Promise<void> {
    await deleteRecentHandle(id);
  }

  async renameProject(id: string, newName: string): Promise<boolean> {
    try {
      const record = await getRecentHandle(id);
      if (!record) return false;
      await this.manager.setProjectName(record.handle, record.name, newName);
      await putRecentHandle({ ...record, name: newName });
      return true;
    } catch (error) {
      console.error('Rename project failed:', error);
      return false;
    }
  }
}
