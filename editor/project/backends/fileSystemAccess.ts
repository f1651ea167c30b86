// The parts of the File System Access interface the browser backends use that the
// TypeScript DOM library does not declare (iteration, permissions, the picker).

export type PermissionMode = 'read' | 'readwrite';

export interface ListableDirectoryHandle extends FileSystemDirectoryHandle {
  values(): AsyncIterable<FileSystemFileHandle | FileSystemDirectoryHandle>;
}

export interface PermissionHandle {
  queryPermission?(descriptor: { mode: PermissionMode }): Promise<PermissionState>;
  requestPermission?(descriptor: { mode: PermissionMode }): Promise<PermissionState>;
}

interface PickerWindow {
  showDirectoryPicker?(options?: { mode?: PermissionMode; id?: string }): Promise<FileSystemDirectoryHandle>;
}

/** The page's folder picker, or undefined when the browser has none. */
export function directoryPicker(): PickerWindow['showDirectoryPicker'] {
  const target = (typeof window === 'undefined' ? undefined : window) as (PickerWindow & Window) | undefined;
  return target?.showDirectoryPicker?.bind(target);
}

/** The entries of a folder in the order the storage yields them. */
export async function directoryEntries(handle: FileSystemDirectoryHandle): Promise<Array<FileSystemFileHandle | FileSystemDirectoryHandle>> {
  const entries: Array<FileSystemFileHandle | FileSystemDirectoryHandle> = [];
  for await (const entry of (handle as ListableDirectoryHandle).values()) entries.push(entry);
  return entries;
}
