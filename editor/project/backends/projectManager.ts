// Handle-based project operations shared by the two browser backends. Every
// per-project operation takes the project's folder handle first.
//
// Writes go through a writable stream that replaces the file only when it closes, so
// a write that fails leaves the old file. Each failure is logged once: a read that
// answers by value (null, []) logs as it answers; an operation the storage contract
// names a message for logs that message and passes the error on; the steps operations
// are built from only throw, and the caller that shows the error reports it.
import { offerDownload } from '../browserDownload';
import { parseJsonOrNull } from '../documentJson';
import { directoryEntries } from './fileSystemAccess';
import { getProjectsRoot } from './folderAccess';
import { openArchive, unpackProjectArchive, type ArchiveTarget } from '../archive';
import { prepareDownload, type DownloadSource } from '../archive';
import { checkName, checkProjectPath, joinProjectPath, type ProjectPath } from '../projectPath';
import { browserScaffold } from './projectScaffold';
import { newProjectId, parseProjectSettings, type ProjectSettings } from '../projectSettings';
import { errorReason, FileReadError, type FileEntry, type ProjectListEntry, type WriteData } from './storageBackend';
import { writeDataContent } from './writeData';

type Dir = FileSystemDirectoryHandle;

function isNotFound(error: unknown): boolean {
  return error instanceof Error && (error.name === 'NotFoundError' || error.name === 'TypeMismatchError');
}

/** Runs an operation the backends call: a failure is logged under its message and passed on. */
async function reported<T>(message: string, operation: () => Promise<T>): Promise<T> {
  try {
    return await operation();
  } catch (error) {
    console.error(message, error);
    throw error;
  }
}

async function walkFolders(handle: Dir, path: ProjectPath, create = false): Promise<Dir> {
  let folder = handle;
  for (const segment of path) folder = await folder.getDirectoryHandle(segment, { create });
  return folder;
}

export class ProjectManager {
  projectsRoot: Dir | null = null;

  constructor(private readonly rootProvider: () => Promise<Dir> = getProjectsRoot) {}

  async init(): Promise<void> {
    this.projectsRoot = await this.rootProvider();
  }

  private root(): Dir {
    if (!this.projectsRoot) throw new Error('ProjectManager: init() was not called');
    return this.projectsRoot;
  }

  /** A new sub-folder of "projects" with an empty project in it. */
  async createProject(name: string): Promise<Dir> {
    const folder = await this.freshProjectFolder(this.root(), name);
    await scaffoldNewProjectFiles(this, folder, name);
    return folder;
  }

  /** A new sub-folder of "projects" holding the unpacked template or archive. */
  async createProjectFromZip(name: string, zipBlob: Blob): Promise<Dir> {
    const archive = await openArchive(zipBlob);
    const folder = await this.freshProjectFolder(this.root(), name);
    await unpackProjectArchive(handleTarget(this, folder), archive, name);
    return folder;
  }

  /**
   * A new folder `name` under `parent`. An existing folder with anything in it is
   * refused, so creating a project never overwrites another one.
   */
  async freshProjectFolder(parent: Dir, name: string): Promise<Dir> {
    checkName(name, 'project name');
    const existing = await this.getFolderHandle(parent, [name]);
    if (existing && (await directoryEntries(existing)).length > 0) {
      throw new Error(`A folder named "${name}" already exists`);
    }
    return parent.getDirectoryHandle(name, { create: true });
  }

  async openProject(name: string): Promise<Dir | null> {
    return this.getFolderHandle(this.root(), [name]);
  }

  async listProjects(): Promise<ProjectListEntry[]> {
    try {
      const projects: ProjectListEntry[] = [];
      for (const entry of await directoryEntries(this.root())) {
        if (entry.kind !== 'directory') continue;
        const folder = entry as Dir;
        const meta = await this.getProjectMeta(folder);
        let modified = Date.now();
        try {
          modified = (await (await folder.getFileHandle('project.json')).getFile()).lastModified;
        } catch {
          // A folder without a readable project.json still lists, as modified now.
        }
        const name = typeof meta?.name === 'string' && meta.name.trim() !== '' ? meta.name : folder.name;
        const listed: ProjectListEntry = {
          id: folder.name,
          name,
          modified,
          description: typeof meta?.description === 'string' ? meta.description : '',
        };
        const icon = meta?.['project.icon'];
        if (typeof icon === 'string' && icon !== '') listed.icon = icon;
        projects.push(listed);
      }
      return projects.sort((a, b) => b.modified - a.modified);
    } catch (error) {
      console.error('Failed to list projects:', error);
      return [];
    }
  }

  /** The parsed project.json of a project folder, or null. */
  async getProjectMeta(handle: Dir): Promise<ProjectSettings | null> {
    const text = await this.readFileRaw(handle, ['project.json']);
    if (text === null) return null;
    try {
      return parseProjectSettings(text);
    } catch (error) {
      console.warn(`projectManager: project.json of ${handle.name} cannot be read:`, error);
      return null;
    }
  }

  async deleteProject(name: string): Promise<void> {
    await reported('Delete project failed:', () => this.root().removeEntry(name, { recursive: true }));
  }

  /** Sets "name" in the project's project.json; its folder keeps its name. */
  async renameProject(name: string, newName: string): Promise<boolean> {
    try {
      const folder = await this.openProject(name);
      if (!folder) throw new Error(`no project folder ${name}`);
      await this.setProjectName(folder, name, newName);
      return true;
    } catch (error) {
      console.error('Rename project failed:', error);
      return false;
    }
  }

  /**
   * Writes project.json back with "name" = `newName`; a folder without one gets a fresh
   * record. A project.json that does not parse is refused rather than replaced.
   */
  async setProjectName(folder: Dir, oldName: string, newName: string): Promise<void> {
    const text = await this.readFileRaw(folder, ['project.json']);
    const settings = text === null ? { name: oldName, id: newProjectId(), created: Date.now() } : parseProjectSettings(text);
    await this.writeFile(folder, ['project.json'], { ...settings, name: newName });
  }

  async readDir(handle: Dir, path: ProjectPath): Promise<FileEntry[]> {
    const folder = await this.getFolderHandle(handle, path);
    if (!folder) return [];
    try {
      return await this.listFolder(folder, path);
    } catch (error) {
      console.warn(`projectManager: could not list ${joinProjectPath(path)}:`, error);
      return [];
    }
  }

  /**
   * The entries of the folder at `path`; throws when the storage cannot list it. Every
   * file's size and date are asked for at once: each read is a round trip to the storage,
   * and one after the other they made a big folder list many times slower than a small one.
   */
  private async listFolder(folder: Dir, path: ProjectPath): Promise<FileEntry[]> {
    return Promise.all((await directoryEntries(folder)).map(async (entry) => {
      const fullPath = [...path, entry.name];
      const item: FileEntry = {
        name: entry.name,
        fullPath,
        containingPath: [...path],
        id: joinProjectPath(fullPath),
        kind: entry.kind === 'directory' ? 'directory' : 'file',
      };
      if (entry.kind === 'file') {
        const file = await (entry as FileSystemFileHandle).getFile();
        item.size = file.size;
        item.modified = file.lastModified;
      }
      return item;
    }));
  }

  async createFolder(handle: Dir, path: ProjectPath): Promise<void> {
    await reported('createFolder failed:', () => this.ensureFolder(handle, path));
  }

  /** The folder at the path, made with any missing parents. */
  async ensureFolder(handle: Dir, path: ProjectPath): Promise<Dir> {
    checkProjectPath(path);
    let folder = handle;
    for (const segment of path) folder = await folder.getDirectoryHandle(segment, { create: true });
    return folder;
  }

  async createFile(handle: Dir, folderPath: ProjectPath, name: string, data?: WriteData): Promise<void> {
    checkName(name, 'file name');
    await this.writeFile(handle, [...folderPath, name], data === undefined ? '' : data);
  }

  /**
   * Renames a file or folder by copying it under the new name and then deleting the
   * old one. A name already taken is refused, and when the copy fails the source is
   * kept and the partial copy removed.
   */
  async renameEntry(handle: Dir, path: ProjectPath, newName: string): Promise<void> {
    checkProjectPath(path);
    checkName(newName, 'new name');
    const oldName = path[path.length - 1];
    if (oldName === undefined) throw new Error('renameEntry: the project folder cannot be renamed');
    if (newName === oldName) return;
    const parentPath = path.slice(0, -1);
    const parent = await this.getFolderHandle(handle, parentPath);
    if (!parent) throw new Error(`renameEntry: no folder ${joinProjectPath(parentPath)}`);
    if (await this.entryExists(parent, newName)) throw new Error(`An entry named "${newName}" already exists`);
    const target = [...parentPath, newName];
    const sourceFolder = await this.getFolderHandle(handle, path);
    try {
      if (sourceFolder) await this.copyFolder(handle, path, target);
      else await this.copyBytes(handle, path, target);
    } catch (error) {
      await parent.removeEntry(newName, { recursive: true }).catch(() => undefined);
      throw error;
    }
    await this.removeEntry(handle, path, true);
  }

  private async entryExists(parent: Dir, name: string): Promise<boolean> {
    for (const entry of await directoryEntries(parent)) if (entry.name === name) return true;
    return false;
  }

  private async copyFolder(handle: Dir, fromPath: ProjectPath, toPath: ProjectPath): Promise<void> {
    const source = await this.getFolderHandle(handle, fromPath);
    if (!source) throw new Error(`no folder ${joinProjectPath(fromPath)}`);
    await this.ensureFolder(handle, toPath);
    // A folder that cannot be listed fails the copy: read as empty, it would go with the source.
    for (const entry of await this.listFolder(source, fromPath)) {
      const inner = [...toPath, entry.name];
      if (entry.kind === 'directory') await this.copyFolder(handle, entry.fullPath, inner);
      else await this.copyBytes(handle, entry.fullPath, inner);
    }
  }

  async deleteEntry(handle: Dir, path: ProjectPath, recursive = true): Promise<void> {
    await reported('deleteEntry failed:', () => this.removeEntry(handle, path, recursive));
  }

  private async removeEntry(handle: Dir, path: ProjectPath, recursive: boolean): Promise<void> {
    checkProjectPath(path);
    const name = path[path.length - 1];
    if (name === undefined) throw new Error('the project folder itself cannot be deleted here');
    const parent = await this.getFolderHandle(handle, path.slice(0, -1));
    if (!parent) throw new Error(`no folder ${joinProjectPath(path.slice(0, -1))}`);
    await parent.removeEntry(name, { recursive });
  }

  /** Copies a file's bytes; throws when the source cannot be read or the copy cannot be written. */
  async copyFile(handle: Dir, fromPath: ProjectPath, toPath: ProjectPath): Promise<void> {
    await reported('copyFile failed:', () => this.copyBytes(handle, fromPath, toPath));
  }

  private async copyBytes(handle: Dir, fromPath: ProjectPath, toPath: ProjectPath): Promise<void> {
    const source = await this.getFileHandle(handle, fromPath);
    if (!source) throw new Error(`no file ${joinProjectPath(fromPath)}`);
    await this.writeContent(handle, toPath, await source.getFile());
  }

  async fileExists(handle: Dir, path: ProjectPath): Promise<boolean> {
    return (await this.getFileHandle(handle, path)) !== null;
  }

  async writeFile(handle: Dir, path: ProjectPath, data: WriteData): Promise<void> {
    await this.writeContent(handle, path, await writeDataContent(data));
  }

  async writeBlobToPath(handle: Dir, path: ProjectPath, blob: Blob): Promise<void> {
    await this.writeContent(handle, path, blob);
  }

  private async writeContent(handle: Dir, path: ProjectPath, content: string | Uint8Array | Blob): Promise<void> {
    checkProjectPath(path);
    const name = path[path.length - 1];
    if (name === undefined) throw new Error('writeFile: no file name');
    const folder = await this.ensureFolder(handle, path.slice(0, -1));
    let created = false;
    try {
      created = await folder.getFileHandle(name).then(
        () => false,
        (error: unknown) => error instanceof Error && error.name === 'NotFoundError',
      );
      const file = await folder.getFileHandle(name, { create: true });
      const stream = await file.createWritable();
      try {
        await stream.write(content as FileSystemWriteChunkType);
        await stream.close();
      } catch (error) {
        await stream.abort().catch(() => undefined);
        throw error;
      }
    } catch (error) {
      // A file this write created is removed again; an existing one was never replaced.
      if (created) await folder.removeEntry(name).catch(() => undefined);
      throw error;
    }
  }

  async readFile(handle: Dir, path: ProjectPath): Promise<unknown> {
    const text = await this.readFileRaw(handle, path);
    return text === null ? null : parseJsonOrNull(text);
  }

  async readFileRaw(handle: Dir, path: ProjectPath): Promise<string | null> {
    const blob = await this.readFileBlobFromPath(handle, path);
    return blob === null ? null : blob.text();
  }

  /** The file's bytes; null when it is not there; a `FileReadError` when it is there but cannot be read. */
  async readFileBytes(handle: Dir, path: ProjectPath): Promise<Uint8Array | null> {
    const name = path[path.length - 1];
    if (name === undefined) return null;
    checkProjectPath(path);
    try {
      const folder = await walkFolders(handle, path.slice(0, -1));
      const file = await (await folder.getFileHandle(name)).getFile();
      return new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      if (isNotFound(error)) return null;
      throw new FileReadError(joinProjectPath(path), errorReason(error));
    }
  }

  async readFileBlobFromPath(handle: Dir, path: ProjectPath): Promise<Blob | null> {
    const file = await this.getFileHandle(handle, path);
    if (!file) return null;
    try {
      return await file.getFile();
    } catch (error) {
      console.warn(`projectManager: could not read ${joinProjectPath(path)}:`, error);
      return null;
    }
  }

  /** Writes the file under its own name into the folder, replacing one of that name. */
  async uploadFile(handle: Dir, folderPath: ProjectPath, file: File): Promise<void> {
    checkName(file.name, 'file name');
    try {
      await this.ensureFolder(handle, folderPath);
    } catch (error) {
      console.error(`uploadFile: could not resolve path - ${joinProjectPath(folderPath)}`);
      throw error;
    }
    await this.writeContent(handle, [...folderPath, file.name], file);
  }

  async getFileUrl(handle: Dir, path: ProjectPath): Promise<string | null> {
    const blob = await this.readFileBlobFromPath(handle, path);
    return blob === null ? null : URL.createObjectURL(blob);
  }

  revokeFileUrl(url: string): void {
    URL.revokeObjectURL(url);
  }

  async downloadFile(handle: Dir, path: ProjectPath): Promise<void> {
    await this.downloadFiles(handle, [path]);
  }

  async downloadProjectAsZip(handle: Dir, name: string, extension = 'zip'): Promise<void> {
    await this.downloadFiles(handle, [[]], name, extension);
  }

  async downloadPathsAsZip(handle: Dir, paths: ProjectPath[], name = 'download', extension = 'zip'): Promise<void> {
    await this.downloadFiles(handle, paths, name, extension);
  }

  async downloadFiles(handle: Dir, paths: ProjectPath[], name = 'project', extension = 'zip'): Promise<void> {
    const prepared = await prepareDownload(this.downloadSource(handle), paths, name, extension);
    if (prepared) offerDownload(prepared.fileName, prepared.blob);
  }

  /** Reading access to a project folder for packing it. */
  downloadSource(handle: Dir): DownloadSource {
    return {
      readDir: (path) => this.readDir(handle, path),
      readBytes: async (path) => {
        const blob = await this.readFileBlobFromPath(handle, path);
        return blob === null ? null : new Uint8Array(await blob.arrayBuffer());
      },
      fileExists: (path) => this.fileExists(handle, path),
    };
  }

  async getFolderHandle(handle: Dir, path: ProjectPath = [], create = false): Promise<Dir | null> {
    try {
      return await walkFolders(handle, path, create);
    } catch (error) {
      if (!isNotFound(error)) console.warn(`projectManager: no folder ${joinProjectPath(path)}:`, error);
      return null;
    }
  }

  async getFileHandle(handle: Dir, path: ProjectPath): Promise<FileSystemFileHandle | null> {
    const name = path[path.length - 1];
    if (name === undefined) return null;
    const folder = await this.getFolderHandle(handle, path.slice(0, -1));
    if (!folder) return null;
    try {
      return await folder.getFileHandle(name);
    } catch (error) {
      if (!isNotFound(error)) console.warn(`projectManager: no file ${joinProjectPath(path)}:`, error);
      return null;
    }
  }
}

/**
 * An unpacking target over a project folder handle. Each folder is looked up (and made) once
 * for all the files written into it: an archive of many files in few folders would otherwise
 * walk every file's folders again.
 */
export function handleTarget(manager: ProjectManager, folder: Dir): ArchiveTarget {
  const folders = new Map<string, Promise<Dir>>();
  const write = async (path: ProjectPath, data: WriteData) => {
    const parent = path.slice(0, -1);
    const key = joinProjectPath(parent);
    let handle = folders.get(key);
    if (handle === undefined) {
      handle = manager.ensureFolder(folder, parent);
      folders.set(key, handle);
    }
    await manager.writeFile(await handle, path.slice(-1), data);
  };
  return {
    writeBytes: write,
    readText: (path) => manager.readFileRaw(folder, path),
    writeText: write,
  };
}

/** Writes a new empty project into a folder. */
export async function scaffoldNewProjectFiles(manager: ProjectManager, folderHandle: Dir, name: string): Promise<void> {
  for (const step of browserScaffold(name)) {
    if (step.kind === 'folder') await manager.ensureFolder(folderHandle, step.path);
    else await manager.writeFile(folderHandle, step.path, step.text);
  }
}
