import { joinProjectPath, type ProjectPath } from './projectPath';
import type { StorageBackend } from './storageBackend';

/** When the file at `path` was last written, as its folder listing reports it; null when unknown. */
export async function fileModifiedTime(backend: StorageBackend | null, path: ProjectPath): Promise<number | null> {
  if (!backend || path.length === 0) return null;
  try {
    const entries = await backend.readDir(path.slice(0, -1));
    const entry = entries.find((e) => e.kind === 'file' && joinProjectPath(e.fullPath) === joinProjectPath(path));
    return typeof entry?.modified === 'number' ? entry.modified : null;
  } catch (error) {
    console.warn(`fileModifiedTime: could not list the folder of "${joinProjectPath(path)}":`, error);
    return null;
  }
}
