// Read access to the project being built, through its storage backend or through a
// folder the user granted in the browser.
import type { StorageBackend } from '../../project/backends/storageBackend';

export interface ProjectReader {
  readText(path: readonly string[]): Promise<string | null>;
  readBytes(path: readonly string[]): Promise<Uint8Array | null>;
}

export function backendReader(backend: StorageBackend): ProjectReader {
  return {
    readText: (path) => backend.readFileRaw([...path]),
    readBytes: (path) => backend.readFileBytes([...path]),
  };
}

async function fileAt(dir: FileSystemDirectoryHandle, path: readonly string[]): Promise<File | null> {
  try {
    let folder = dir;
    for (const segment of path.slice(0, -1)) folder = await folder.getDirectoryHandle(segment);
    const handle = await folder.getFileHandle(path[path.length - 1]);
    return await handle.getFile();
  } catch {
    return null;
  }
}

export function folderReader(dir: FileSystemDirectoryHandle): ProjectReader {
  return {
    readText: async (path) => (await fileAt(dir, path))?.text() ?? null,
    readBytes: async (path) => {
      const file = await fileAt(dir, path);
      return file === null ? null : new Uint8Array(await file.arrayBuffer());
    },
  };
}
