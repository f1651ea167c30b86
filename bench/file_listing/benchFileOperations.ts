// The file operations as the file browser holds them, over a backend and registry the listing
// benchmarks make: every listed file is registered already, and nothing is written back.
import { ref, type Ref } from 'vue';
import type { FileMeta } from '../../editor/project/fileMeta';
import { createFileOperations } from '../../editor/project/store';
import type { FileEntry, StorageBackend } from '../../editor/project/backends/storageBackend';

/** `bench` names the benchmark in the error of a file that was not registered. */
export function benchFileOperations(bench: string, backend: StorageBackend, metas: FileMeta[], fileEntries: Ref<FileEntry[]>) {
  return createFileOperations({
    backend: () => backend,
    fileMetas: ref(metas),
    currentPath: ref<string[]>([]),
    fileEntries,
    projectName: ref('Bench'),
    registerFile: async () => { throw new Error(`${bench}: every file is registered`); },
    writeRegistry: async () => {},
    installFonts: async () => {},
    readSetting: async (_key, fallback) => fallback,
  });
}
