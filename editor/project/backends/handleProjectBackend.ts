// The file operations of the two browser backends: each forwards to ProjectManager
// with the open project's folder handle.
import type { ProjectManager } from './projectManager';
import type { ProjectPath } from '../projectPath';
import { requireProjectRoot } from './projectRootGuard';
import type { FileEntry, ProjectListEntry, RawHandle, StorageBackend, WriteData } from './storageBackend';

export abstract class HandleProjectBackend implements StorageBackend {
  protected handle: FileSystemDirectoryHandle | undefined;

  constructor(readonly manager: ProjectManager) {}

  protected open(): FileSystemDirectoryHandle {
    if (!this.handle) throw new Error('No project open');
    return this.handle;
  }

  /** The open folder, once it is known still to hold project.json: writes never rebuild a vanished project. */
  protected async openRoot(): Promise<FileSystemDirectoryHandle> {
    const handle = this.open();
    await requireProjectRoot(handle.name, () => this.manager.fileExists(handle, ['project.json']));
    return handle;
  }

  abstract restoreSession(): Promise<boolean>;
  abstract saveSession(): Promise<void>;
  abstract clearSession(): Promise<void>;
  abstract listProjects(): Promise<ProjectListEntry[]>;
  abstract openProject(idOrPath: string): Promise<boolean>;
  abstract createProject(name: string): Promise<boolean>;
  abstract createProjectFromZip(name: string, zipBlob: Blob): Promise<boolean>;
  abstract deleteProject(id: string): Promise<void>;
  abstract renameProject(id: string, newName: string): Promise<boolean>;

  async readDir(path: ProjectPath): Promise<FileEntry[]> {
    return this.manager.readDir(this.open(), path);
  }

  async readFile(path: ProjectPath): Promise<unknown> {
    return this.manager.readFile(this.open(), path);
  }

  async readFileRaw(path: ProjectPath): Promise<string | null> {
    return this.manager.readFileRaw(this.open(), path);
  }

  async readFileBlob(path: ProjectPath): Promise<Blob | null> {
    return this.manager.readFileBlobFromPath(this.open(), path);
  }

  async readFileBytes(path: ProjectPath): Promise<Uint8Array | null> {
    return this.manager.readFileBytes(this.open(), path);
  }

  async writeFile(path: ProjectPath, data: WriteData): Promise<void> {
    return this.manager.writeFile(await this.openRoot(), path, data);
  }

  async createFile(folderPath: ProjectPath, name: string, data?: WriteData): Promise<void> {
    return this.manager.createFile(await this.openRoot(), folderPath, name, data);
  }

  async createFolder(path: ProjectPath): Promise<void> {
    return this.manager.createFolder(await this.openRoot(), path);
  }

  async deleteEntry(path: ProjectPath, recursive = true): Promise<void> {
    return this.manager.deleteEntry(this.open(), path, recursive);
  }

  async renameEntry(path: ProjectPath, newName: string): Promise<void> {
    return this.manager.renameEntry(this.open(), path, newName);
  }

  async fileExists(path: ProjectPath): Promise<boolean> {
    return this.manager.fileExists(this.open(), path);
  }

  async uploadFile(folderPath: ProjectPath, file: File): Promise<void> {
    return this.manager.uploadFile(await this.openRoot(), folderPath, file);
  }

  async getFileUrl(path: ProjectPath): Promise<string | null> {
    return this.manager.getFileUrl(this.open(), path);
  }

  revokeFileUrl(url: string): void {
    this.manager.revokeFileUrl(url);
  }

  async downloadFiles(paths: ProjectPath[], name = 'project', extension?: string): Promise<void> {
    return this.manager.downloadFiles(this.open(), paths, name, extension);
  }

  getRawHandle(): RawHandle | undefined {
    return this.handle;
  }
}
