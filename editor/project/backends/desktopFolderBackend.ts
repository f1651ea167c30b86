// Projects as folders on disk, reached through the desktop host's file service. The
// host answers only inside the folders it grants; its errors are passed on to the
// caller for writes and answered by value for reads.
import { dialog, fs, path as hostPath } from '../../platform';
import { i18n } from '../../shell/i18n';
import { parseJsonOrNull, isJsonObject, toDocumentJson } from '../documentJson';
import { extensionOf } from '../fileTypes';
import { mimeTypeOf } from './mimeTypes';
import { openArchive, unpackProjectArchive, type ArchiveTarget } from '../archive';
import { prepareDownload, type DownloadSource } from '../archive';
import { checkName, checkProjectPath, joinProjectPath, type ProjectPath } from '../projectPath';
import { desktopScaffold } from './projectScaffold';
import { requireProjectRoot } from './projectRootGuard';
import { parseProjectSettings, type ProjectSettings } from '../projectSettings';
import { errorReason, FileReadError, type FileEntry, type ProjectListEntry, type RawHandle, type StorageBackend, type WriteData } from './storageBackend';
import { writeDataContent } from './writeData';

export const LAST_DESKTOP_PROJECT_KEY = 'desktop_last_project_path';
export const RECENT_DESKTOP_PROJECTS_KEY = 'desktop_recent_projects';
/** The folder the last folder dialog ended in: where the next one starts. */
export const LAST_DESKTOP_FOLDER_KEY = 'desktop_last_folder';
const RECENT_LIMIT = 10;

export interface RecentDesktopProject {
  name: string;
  path: string;
}

/** The recent list from local storage; missing or unparsable reads as []. */
export function readRecentProjects(): RecentDesktopProject[] {
  const text = localStorage.getItem(RECENT_DESKTOP_PROJECTS_KEY);
  const value = text === null ? null : parseJsonOrNull(text);
  if (!Array.isArray(value)) return [];
  return value.filter((entry): entry is RecentDesktopProject =>
    isJsonObject(entry) && typeof entry.name === 'string' && typeof entry.path === 'string');
}

function writeRecentProjects(list: RecentDesktopProject[]): void {
  localStorage.setItem(RECENT_DESKTOP_PROJECTS_KEY, JSON.stringify(list));
}

/** An absolute path: starting with "/" or "\", or with a drive letter and ":". */
export function isAbsolutePath(text: string): boolean {
  return text.startsWith('/') || text.startsWith('\\') || /^[A-Za-z]:/.test(text);
}

function parentOf(text: string): string {
  const cut = text.replace(/[/\\]+$/, '').search(/[/\\][^/\\]*$/);
  return cut > 0 ? text.slice(0, cut) : text;
}

/** Asks for a folder with the dialog's texts under projectHub.folderDialog; remembers where it ended. */
async function askForFolder(purpose: 'createIn' | 'open'): Promise<string | null> {
  const t = i18n.global.t;
  const last = localStorage.getItem(LAST_DESKTOP_FOLDER_KEY);
  const chosen = await dialog.openFolder({
    title: t(`projectHub.folderDialog.${purpose}Title`),
    acceptLabel: t(`projectHub.folderDialog.${purpose}Button`),
    ...(last ? { defaultPath: last } : {}),
  });
  if (chosen) localStorage.setItem(LAST_DESKTOP_FOLDER_KEY, purpose === 'open' ? parentOf(chosen) : chosen);
  return chosen;
}

function lastSegment(text: string): string {
  const segments = text.split(/[/\\]/).filter((segment) => segment !== '');
  return segments[segments.length - 1] ?? text;
}

export class DesktopFolderBackend implements StorageBackend {
  /** The open project's absolute folder path; "" when none is open. */
  basePath = '';

  private async resolve(path: ProjectPath): Promise<string> {
    if (!this.basePath) throw new Error('No project open');
    checkProjectPath(path);
    return path.length === 0 ? this.basePath : hostPath.join(this.basePath, ...path);
  }

  /** Refuses a write into a project folder that no longer holds project.json. */
  private async requireRoot(): Promise<void> {
    const folder = this.basePath;
    if (!folder) throw new Error('No project open');
    await requireProjectRoot(folder, async () => fs.exists(await hostPath.join(folder, 'project.json')));
  }

  /** Points the open project at a folder the author picks again; false when cancelled or not a project. */
  async relocateProject(): Promise<boolean> {
    const chosen = await dialog.openFolder();
    if (!chosen || !(await fs.exists(await hostPath.join(chosen, 'project.json')).catch(() => false))) return false;
    this.basePath = chosen;
    await this.saveSession();
    return true;
  }

  async restoreSession(): Promise<boolean> {
    const last = localStorage.getItem(LAST_DESKTOP_PROJECT_KEY);
    if (!last) return false;
    try {
      if (await fs.exists(last)) {
        this.basePath = last;
        return true;
      }
    } catch (error) {
      console.warn('desktopFolderBackend: could not test the last project folder:', error);
      return false;
    }
    localStorage.removeItem(LAST_DESKTOP_PROJECT_KEY);
    return false;
  }

  async saveSession(): Promise<void> {
    if (!this.basePath) return;
    localStorage.setItem(LAST_DESKTOP_PROJECT_KEY, this.basePath);
    const others = readRecentProjects().filter((entry) => entry.path !== this.basePath);
    writeRecentProjects([{ name: lastSegment(this.basePath), path: this.basePath }, ...others].slice(0, RECENT_LIMIT));
  }

  async clearSession(): Promise<void> {
    localStorage.removeItem(LAST_DESKTOP_PROJECT_KEY);
    this.basePath = '';
  }

  async listProjects(): Promise<ProjectListEntry[]> {
    const projects: ProjectListEntry[] = [];
    for (const recent of readRecentProjects()) {
      const listed: ProjectListEntry = { id: recent.path, path: recent.path, name: recent.name, modified: 0 };
      try {
        const settingsPath = await hostPath.join(recent.path, 'project.json');
        listed.modified = (await fs.stat(settingsPath)).mtime ?? 0;
        const meta = parseProjectSettings(await fs.readTextFile(settingsPath));
        if (typeof meta.name === 'string' && meta.name.trim() !== '') listed.name = meta.name;
        const icon = meta['project.icon'];
        if (typeof icon === 'string' && icon !== '') listed.icon = icon;
      } catch {
        // An unreadable project still lists under its stored name.
      }
      projects.push(listed);
    }
    return projects;
  }

  async openProject(pathOrName: string): Promise<boolean> {
    if (isAbsolutePath(pathOrName)) {
      if (!(await fs.exists(pathOrName).catch(() => false))) return false;
      this.basePath = pathOrName;
      return true;
    }
    const chosen = await askForFolder('open');
    if (!chosen) return false;
    this.basePath = chosen;
    return true;
  }

  async createProject(name: string): Promise<boolean> {
    const folder = await this.pickNewProjectFolder(name);
    if (!folder) return false;
    for (const step of desktopScaffold(name)) {
      const target = await hostPath.join(folder, ...step.path);
      if (step.kind === 'folder') await fs.mkdir(target, { recursive: true });
      else await fs.writeTextFile(target, step.text);
    }
    this.basePath = folder;
    await this.saveSession();
    return true;
  }

  async createProjectFromZip(name: string, zipBlob: Blob): Promise<boolean> {
    // A bad archive is refused before the user is asked for a folder.
    const archive = await openArchive(zipBlob);
    const folder = await this.pickNewProjectFolder(name);
    if (!folder) return false;
    await fs.mkdir(folder, { recursive: true });
    this.basePath = folder;
    try {
      await unpackProjectArchive(this.archiveTarget(), archive, name);
    } catch (error) {
      this.basePath = '';
      throw error;
    }
    await this.saveSession();
    return true;
  }

  /**
   * Asks for the parent folder and answers the new project's folder, or null when the
   * dialog is cancelled. A folder of that name with anything in it is refused.
   */
  private async pickNewProjectFolder(name: string): Promise<string | null> {
    checkName(name, 'project name');
    const parent = await askForFolder('createIn');
    if (!parent) return null;
    const folder = await hostPath.join(parent, name);
    if ((await fs.exists(folder)) && (await fs.readDir(folder)).length > 0) {
      throw new Error(`A folder named "${name}" already exists`);
    }
    return folder;
  }

  // Unpacking fills a new folder whose project.json comes last, so it writes past the root check.
  private archiveTarget(): ArchiveTarget {
    return {
      writeBytes: (path, bytes) => this.writeInto(path, bytes),
      readText: (path) => this.readFileRaw(path),
      writeText: (path, text) => this.writeInto(path, text),
    };
  }

  /** Forgets the project; nothing on disk changes. */
  async deleteProject(projectPath: string): Promise<void> {
    writeRecentProjects(readRecentProjects().filter((entry) => entry.path !== projectPath));
  }

  async renameProject(projectPath: string, newName: string): Promise<boolean> {
    try {
      const settingsPath = await hostPath.join(projectPath, 'project.json');
      // A project.json that does not parse throws here, so it is never replaced.
      const settings: ProjectSettings = (await fs.exists(settingsPath)) ? parseProjectSettings(await fs.readTextFile(settingsPath)) : {};
      await fs.writeTextFile(settingsPath, toDocumentJson({ ...settings, name: newName }));
      writeRecentProjects(readRecentProjects().map((entry) => (entry.path === projectPath ? { ...entry, name: newName } : entry)));
      return true;
    } catch (error) {
      console.error('Rename project failed:', error);
      return false;
    }
  }

  async readDir(path: ProjectPath): Promise<FileEntry[]> {
    try {
      const entries = await fs.readDir(await this.resolve(path));
      return entries.map((entry) => {
        const fullPath = [...path, entry.name];
        return {
          name: entry.name,
          fullPath,
          containingPath: [...path],
          id: joinProjectPath(fullPath),
          kind: entry.isDirectory ? 'directory' : 'file',
        };
      });
    } catch (error) {
      console.warn(`desktopFolderBackend: could not list ${joinProjectPath(path)}:`, error);
      return [];
    }
  }

  async readFile(path: ProjectPath): Promise<unknown> {
    const text = await this.readFileRaw(path);
    return text === null ? null : parseJsonOrNull(text);
  }

  async readFileRaw(path: ProjectPath): Promise<string | null> {
    try {
      return await fs.readTextFile(await this.resolve(path));
    } catch {
      return null;
    }
  }

  // The Blob and URL reads answer an unreadable file as none, as the other reads do.
  private readBytes(path: ProjectPath): Promise<Uint8Array | null> {
    return this.readFileBytes(path).catch(() => null);
  }

  async readFileBlob(path: ProjectPath): Promise<Blob | null> {
    const bytes = await this.readBytes(path);
    return bytes === null ? null : new Blob([bytes as Uint8Array<ArrayBuffer>]);
  }

  // The host's bytes as they come: a Blob around them would only be read back.
  async readFileBytes(path: ProjectPath): Promise<Uint8Array | null> {
    const target = await this.resolve(path);
    try {
      return await fs.readFile(target);
    } catch (error) {
      // The host's refusal does not say whether the file is there; asking does.
      if (!(await fs.exists(target).catch(() => true))) return null;
      throw new FileReadError(joinProjectPath(path), errorReason(error));
    }
  }

  async writeFile(path: ProjectPath, data: WriteData): Promise<void> {
    if (path.length === 0) throw new Error('writeFile: no file name');
    await this.requireRoot();
    await this.writeInto(path, data);
  }

  private async writeInto(path: ProjectPath, data: WriteData): Promise<void> {
    if (path.length === 0) throw new Error('writeFile: no file name');
    const content = await writeDataContent(data);
    await fs.mkdir(await this.resolve(path.slice(0, -1)), { recursive: true });
    const target = await this.resolve(path);
    if (typeof content === 'string') await fs.writeTextFile(target, content);
    else await fs.writeFile(target, content);
  }

  async createFile(folderPath: ProjectPath, name: string, data: WriteData = ''): Promise<void> {
    checkName(name, 'file name');
    await this.writeFile([...folderPath, name], data);
  }

  async createFolder(path: ProjectPath): Promise<void> {
    await this.requireRoot();
    await fs.mkdir(await this.resolve(path), { recursive: true });
  }

  async deleteEntry(path: ProjectPath, recursive = true): Promise<void> {
    if (path.length === 0) throw new Error('deleteEntry: the project folder itself cannot be deleted here');
    await fs.remove(await this.resolve(path), { recursive });
  }

  /** Renames within the folder; a name already taken is refused so nothing is replaced. */
  async renameEntry(path: ProjectPath, newName: string): Promise<void> {
    checkName(newName, 'new name');
    if (path.length === 0) throw new Error('renameEntry: the project folder cannot be renamed');
    if (path[path.length - 1] === newName) return;
    const target = await this.resolve([...path.slice(0, -1), newName]);
    if (await fs.exists(target)) throw new Error(`An entry named "${newName}" already exists`);
    await fs.rename(await this.resolve(path), target);
  }

  async fileExists(path: ProjectPath): Promise<boolean> {
    try {
      return await fs.exists(await this.resolve(path));
    } catch {
      return false;
    }
  }

  async uploadFile(folderPath: ProjectPath, file: File): Promise<void> {
    checkName(file.name, 'file name');
    await this.requireRoot();
    await fs.mkdir(await this.resolve(folderPath), { recursive: true });
    await fs.writeFile(await this.resolve([...folderPath, file.name]), new Uint8Array(await file.arrayBuffer()));
  }

  async getFileUrl(path: ProjectPath): Promise<string | null> {
    const bytes = await this.readBytes(path);
    if (bytes === null) return null;
    const type = mimeTypeOf(extensionOf(path[path.length - 1] ?? ''));
    return URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], type ? { type } : {}));
  }

  revokeFileUrl(url: string): void {
    URL.revokeObjectURL(url);
  }

  /** Packs the files as the browser backends do and saves them where the user chooses. */
  async downloadFiles(paths: ProjectPath[], name = 'project', extension?: string): Promise<void> {
    const source: DownloadSource = {
      readDir: (path) => this.readDir(path),
      readBytes: (path) => this.readBytes(path),
      // The host's existence test says yes to folders too; packing must tell them apart.
      fileExists: async (path) => (await fs.stat(await this.resolve(path)).catch(() => null))?.isFile === true,
    };
    const prepared = await prepareDownload(source, paths, name, extension);
    if (!prepared) return;
    const destination = await dialog.saveFile({ defaultPath: prepared.fileName });
    if (!destination) return;
    await fs.writeFile(destination, new Uint8Array(await prepared.blob.arrayBuffer()));
  }

  getRawHandle(): RawHandle | undefined {
    return undefined;
  }

  getAbsolutePath(path: ProjectPath): Promise<string> {
    return this.resolve(path);
  }
}
