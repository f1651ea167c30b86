import { fs } from '../platform';
import { joinProjectPath, type ProjectPath } from '../project/projectPath';
import type { StorageBackend } from '../project/backends';

/** When the file at `path` was last written: from its folder's listing, else from the host; null when unknown. */
export async function fileModifiedTime(backend: StorageBackend | null, path: ProjectPath): Promise<number | null> {
  if (!backend || path.length === 0) return null;
  try {
    const entries = await backend.readDir(path.slice(0, -1));
    const entry = entries.find((e) => e.kind === 'file' && joinProjectPath(e.fullPath) === joinProjectPath(path));
    if (typeof entry?.modified === 'number') return entry.modified;
    // The desktop listing reports no times; the host's status of the one file does.
    if (entry && backend.getAbsolutePath) return (await fs.stat(await backend.getAbsolutePath(path))).mtime ?? null;
    return null;
  } catch (error) {
    console.warn(`fileModifiedTime: could not tell when "${joinProjectPath(path)}" was written:`, error);
    return null;
  }
}
