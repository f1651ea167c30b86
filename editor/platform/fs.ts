// Typed wrappers over the desktop host's file service. Argument names and result
// shapes live here only, so aligning them with the host is a change to this file.
import { invoke } from './bridge';

/** One entry of a host folder listing. */
export interface HostDirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
}

/** What the host reports about a file or folder. */
export interface HostFileStatus {
  isDirectory: boolean;
  isFile: boolean;
  size: number;
  /** Last modification, milliseconds since 1970; null when the system does not say. */
  mtime: number | null;
  /** The path itself is a symbolic link (the other fields describe its target). */
  isSymlink: boolean;
  /** The running user owns the path itself; null when the host does not say. */
  ownedByUser: boolean | null;
}

// The host answers bytes as a Uint8Array; a list of numbers is still read.
type HostBytes = number[] | Uint8Array | ArrayBuffer;

function toBytes(value: HostBytes): Uint8Array {
  if (value instanceof Uint8Array) return value;
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  return Uint8Array.from(value);
}

function toMillis(value: unknown): number | null {
  if (typeof value === 'number' && Number.isFinite(value)) return value;
  if (typeof value === 'string') {
    const parsed = Date.parse(value);
    return Number.isNaN(parsed) ? null : parsed;
  }
  return null;
}

const command = (name: string): string => `plugin:fs|${name}`;

export function exists(path: string): Promise<boolean> {
  return invoke<boolean>(command('exists'), { path });
}

/** `mode`: the permission bits of the folders it creates (the process's umask applies). */
export function mkdir(path: string, options: { recursive?: boolean; mode?: number } = {}): Promise<void> {
  const sent: { recursive: boolean; mode?: number } = { recursive: options.recursive ?? false };
  if (options.mode !== undefined) sent.mode = options.mode;
  return invoke<void>(command('mkdir'), { path, options: sent });
}

export async function readDir(path: string): Promise<HostDirEntry[]> {
  const entries = await invoke<Array<Partial<HostDirEntry> & { name: string }>>(command('read_dir'), { path });
  return entries.map((entry) => ({
    name: entry.name,
    isDirectory: entry.isDirectory === true,
    isFile: entry.isFile ?? entry.isDirectory !== true,
  }));
}

export async function readFile(path: string): Promise<Uint8Array> {
  return toBytes(await invoke<HostBytes>(command('read_file'), { path }));
}

export function readTextFile(path: string): Promise<string> {
  return invoke<string>(command('read_text_file'), { path });
}

/** The bytes cross the bridge as bytes; a view of a larger buffer is cut to its own bytes first. */
export function writeFile(path: string, bytes: Uint8Array): Promise<void> {
  const whole = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength;
  return invoke<void>(command('write_file'), { path, contents: whole ? bytes : bytes.slice() });
}

export function writeTextFile(path: string, contents: string): Promise<void> {
  return invoke<void>(command('write_text_file'), { path, contents });
}

export function remove(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return invoke<void>(command('remove'), { path, options: { recursive: options.recursive ?? false } });
}

export function rename(oldPath: string, newPath: string): Promise<void> {
  return invoke<void>(command('rename'), { oldPath, newPath });
}

export async function stat(path: string): Promise<HostFileStatus> {
  const status = await invoke<Record<string, unknown>>(command('stat'), { path });
  return {
    isDirectory: status.isDirectory === true,
    isFile: status.isFile === true,
    size: typeof status.size === 'number' ? status.size : 0,
    mtime: toMillis(status.mtime),
    isSymlink: status.isSymlink === true,
    ownedByUser: typeof status.ownedByUser === 'boolean' ? status.ownedByUser : null,
  };
}
