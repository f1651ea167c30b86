// Typed wrappers over the desktop host's path service.
import { invoke } from './bridge';

const command = (name: string): string => `plugin:path|${name}`;

/** The folders the host can name; the host resolves each for the running system. */
export type HostDirectory = 'temp' | 'home' | 'desktop' | 'document' | 'download';

export function resolveDirectory(directory: HostDirectory): Promise<string> {
  return invoke<string>(command('resolve_directory'), { directory });
}

export const tempDir = (): Promise<string> => resolveDirectory('temp');
export const homeDir = (): Promise<string> => resolveDirectory('home');
export const desktopDir = (): Promise<string> => resolveDirectory('desktop');
export const documentDir = (): Promise<string> => resolveDirectory('document');
export const downloadDir = (): Promise<string> => resolveDirectory('download');

/** Joins path parts with the system's separator. */
export function join(...paths: string[]): Promise<string> {
  return invoke<string>(command('join'), { paths });
}
