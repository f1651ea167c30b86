// The origin-private projects folder, the device folder picker and the permission check.
import { directoryPicker, type PermissionHandle } from './fileSystemAccess';

/** True when the browser has an origin-private file system (WebKitGTK as Debian ships it has none). */
export function hasOriginPrivateStorage(): boolean {
  return typeof navigator !== 'undefined' && typeof navigator.storage?.getDirectory === 'function';
}

/** Why the origin-private file system cannot keep projects: the browser has none, or it refused to open. */
export type OriginStorageProblem = 'missing' | 'refused';

/**
 * Opens the origin-private file system once and says why it cannot be used, or null when it
 * answered. Having the function proves nothing: a private window of some browsers has it and
 * refuses every call with a security error.
 */
export async function originStorageProblem(): Promise<OriginStorageProblem | null> {
  if (!hasOriginPrivateStorage()) return 'missing';
  try {
    await navigator.storage.getDirectory();
    return null;
  } catch (error) {
    console.warn('folderAccess: the origin-private storage refused to open:', error);
    return 'refused';
  }
}

/** The folder "projects" of the origin-private file system, created when missing. */
export async function getProjectsRoot(): Promise<FileSystemDirectoryHandle> {
  if (!hasOriginPrivateStorage()) throw new Error('folderAccess: this browser has no origin-private storage');
  const origin = await navigator.storage.getDirectory();
  return origin.getDirectoryHandle('projects', { create: true });
}

/** The browser's folder picker in "readwrite" mode; null when cancelled or refused. */
export async function pickProjectFolder(): Promise<FileSystemDirectoryHandle | null> {
  const picker = directoryPicker();
  if (!picker) return null;
  try {
    return await picker({ mode: 'readwrite' });
  } catch (error) {
    if (!(error instanceof Error && error.name === 'AbortError')) console.warn('folderAccess: folder picker refused:', error);
    return null;
  }
}

/** True when the handle may be read and written, asking the user when it must. */
export async function ensureReadWritePermission(handle: FileSystemDirectoryHandle): Promise<boolean> {
  const permissions = handle as FileSystemDirectoryHandle & PermissionHandle;
  if (!permissions.queryPermission) return true;
  try {
    if ((await permissions.queryPermission({ mode: 'readwrite' })) === 'granted') return true;
    if (!permissions.requestPermission) return false;
    return (await permissions.requestPermission({ mode: 'readwrite' })) === 'granted';
  } catch (error) {
    console.warn('folderAccess: permission check failed:', error);
    return false;
  }
}

/** True when read and write access is already granted; never asks the user. */
export async function hasReadWritePermission(handle: FileSystemDirectoryHandle): Promise<boolean> {
  const permissions = handle as FileSystemDirectoryHandle & PermissionHandle;
  if (!permissions.queryPermission) return true;
  try {
    return (await permissions.queryPermission({ mode: 'readwrite' })) === 'granted';
  } catch (error) {
    console.warn('folderAccess: permission query failed:', error);
    return false;
  }
}
