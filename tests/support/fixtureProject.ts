// A project folder on disk served to the build as if it came from a storage backend.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { StorageBackend } from '../../editor/project/backends';

export const FIXTURES_DIR = resolve(fileURLToPath(new URL('../fixtures', import.meta.url)));

export type ProjectFiles = Map<string, Uint8Array>;

/** Every file of a fixture folder by its project path ("assets/scenes/Main Menu.kvsc"). */
export function readFixtureProject(name: string): ProjectFiles {
  return readProjectFolder(join(FIXTURES_DIR, name));
}

/** Every file of a project folder anywhere on disk, by its project path. */
export function readProjectFolder(root: string): ProjectFiles {
  const files: ProjectFiles = new Map();
  const walk = (dir: string) => {
    for (const entry of readdirSync(dir).sort()) {
      const path = join(dir, entry);
      if (statSync(path).isDirectory()) walk(path);
      else files.set(relative(root, path).split('\\').join('/'), new Uint8Array(readFileSync(path)));
    }
  };
  walk(root);
  return files;
}

/** The read side of a storage backend over in-memory files; writes are not expected. */
export function readOnlyBackend(files: ProjectFiles): StorageBackend {
  const get = (path: string[]) => files.get(path.join('/')) ?? null;
  const partial: Partial<StorageBackend> = {
    readFileRaw: async (path) => {
      const bytes = get(path);
      return bytes ? new TextDecoder().decode(bytes) : null;
    },
    readFileBlob: async (path) => {
      const bytes = get(path);
      return bytes ? new Blob([bytes as Uint8Array<ArrayBuffer>]) : null;
    },
    readFileBytes: async (path) => get(path),
    readFile: async (path) => {
      const bytes = get(path);
      return bytes ? JSON.parse(new TextDecoder().decode(bytes)) : null;
    },
  };
  return partial as StorageBackend;
}

export function setJson(files: ProjectFiles, path: string, value: unknown): void {
  files.set(path, new TextEncoder().encode(JSON.stringify(value, null, 2)));
}

export function getJson<T>(files: ProjectFiles, path: string): T {
  return JSON.parse(new TextDecoder().decode(files.get(path)!)) as T;
}
