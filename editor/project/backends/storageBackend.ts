// The one storage interface of a project. The project store holds one backend while a
// project is open and never knows which of the three it talks to.
//
// Reads answer missing or unreadable entries by value (null, [], false), except
// `readFileBytes`, which tells the two apart for a reader that must report a file it
// could not read. Writes that fail reject with an Error and leave any old file as it
// was; file operations of a backend with no open project reject with "No project open".
import type { FileMeta } from '../fileMeta';
import type { ProjectPath } from '../projectPath';

/** One entry of a folder listing. */
export interface FileEntry {
  name: string;
  fullPath: ProjectPath;
  containingPath: ProjectPath;
  /** `fullPath` joined with "/". */
  id: string;
  kind: 'file' | 'directory';
  size?: number;
  modified?: number;
  /** Attached by the project store to listed files. */
  meta?: FileMeta;
}

/** One project offered by the hub. */
export interface ProjectListEntry {
  /** Folder name in browser storage, record id of a device folder, absolute path on the desktop. */
  id: string;
  name: string;
  /** Milliseconds since 1970; 0 when unknown. */
  modified: number;
  description?: string;
  icon?: string;
  path?: string;
  source?: 'device';
}

/** Data a backend writes: text as it is, bytes as they are, any other value as document JSON. */
export type WriteData = string | Blob | Uint8Array | ArrayBuffer | object | number | boolean | null;

/** A file that is there but could not be read; the message names the file and the cause. */
export class FileReadError extends Error {
  constructor(readonly path: string, readonly reason: string) {
    super(`${path} cannot be read: ${reason}`);
    this.name = 'FileReadError';
  }
}

export function errorReason(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** A browser folder handle; the desktop backend has none. */
export type RawHandle = FileSystemDirectoryHandle;

export interface StorageBackend {
  restoreSession(): Promise<boolean>;
  saveSession(): Promise<void>;
  clearSession(): Promise<void>;
  listProjects(): Promise<ProjectListEntry[]>;
  openProject(idOrPath: string): Promise<boolean>;
  createProject(name: string): Promise<boolean>;
  createProjectFromZip(name: string, zipBlob: Blob): Promise<boolean>;
  deleteProject(id: string): Promise<void>;
  renameProject(id: string, newName: string): Promise<boolean>;
  readDir(path: ProjectPath): Promise<FileEntry[]>;
  readFile(path: ProjectPath): Promise<unknown>;
  readFileRaw(path: ProjectPath): Promise<string | null>;
  readFileBlob(path: ProjectPath): Promise<Blob | null>;
  /**
   * The file's bytes; null when there is no such file. A file that is there but cannot be
   * read rejects with a `FileReadError`.
   */
  readFileBytes(path: ProjectPath): Promise<Uint8Array | null>;
  writeFile(path: ProjectPath, data: WriteData): Promise<void>;
  createFile(folderPath: ProjectPath, name: string, data?: WriteData): Promise<void>;
  createFolder(path: ProjectPath): Promise<void>;
  deleteEntry(path: ProjectPath, recursive?: boolean): Promise<void>;
  renameEntry(path: ProjectPath, newName: string): Promise<void>;
  fileExists(path: ProjectPath): Promise<boolean>;
  uploadFile(folderPath: ProjectPath, file: File): Promise<void>;
  getFileUrl(path: ProjectPath): Promise<string | null>;
  revokeFileUrl(url: string): void;
  downloadFiles(paths: ProjectPath[], name?: string, extension?: string): Promise<void>;
  getRawHandle(): RawHandle | undefined;
  /** Desktop only: the absolute path of a project path. */
  getAbsolutePath?(path: ProjectPath): Promise<string>;
  /**
   * Where the author can pick a project's folder (desktop, device folders): points the open
   * project at a folder picked again after its own vanished; false when cancelled or the
   * folder holds no project.json.
   */
  relocateProject?(): Promise<boolean>;
}
