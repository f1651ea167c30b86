// Runs in the browser page listingBench.html: the project's folder listing (the file
// operations' `readDir`, which joins every listed file to its entry of the asset registry)
// over a folder of N registered files in a project of N files, the backend answering from
// memory, so the figure is the listing's own work.
import { ref } from 'vue';
import { createFileMeta, type FileMeta } from '../../editor/project/fileMeta';
import type { FileEntry, StorageBackend } from '../../editor/project/backends/storageBackend';
import { median } from '../pageTiming';
import { benchFileOperations } from './benchFileOperations';

export async function runListingBenchmark(count: number, runs: number): Promise<number> {
  const folder = ['assets', 'images'];
  const entries: FileEntry[] = [];
  const metas: FileMeta[] = [];
  for (let i = 0; i < count; i++) {
    const fullPath = [...folder, `picture_${i}.png`];
    entries.push({ name: fullPath[2], fullPath, containingPath: folder, id: fullPath.join('/'), kind: 'file', size: 1000 });
    metas.push(createFileMeta(fullPath));
  }
  const backend = { readDir: async () => entries.map((entry) => ({ ...entry })) } as unknown as StorageBackend;
  const fileEntries = ref<FileEntry[]>([]);
  const operations = benchFileOperations('listingBench', backend, metas, fileEntries);
  // Each sample is as many listings as make 100,000 files, so even the small folder's sample
  // lasts milliseconds, far above the grain of the browser's clock (a tenth of a millisecond).
  const perSample = Math.max(20, Math.ceil(100_000 / count));
  const times: number[] = [];
  for (let r = 0; r < runs; r++) {
    const start = performance.now();
    for (let i = 0; i < perSample; i++) await operations.readDir(folder);
    times.push((performance.now() - start) / perSample);
  }
  if (fileEntries.value.length !== count || fileEntries.value.some((entry) => !entry.meta)) throw new Error('listingBench: the listing lost files');
  return median(times);
}
