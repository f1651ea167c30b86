// Runs in the browser page storageListingBench.html: a folder of N pictures listed as the file
// browser lists it, from the page's own browser storage (the browser storage backend over the
// origin-private file system), each file joined to its registry entry, to the moment every
// picture has its thumbnail's URL.
import { createApp, defineComponent, ref, type Ref } from 'vue';
import { BrowserStorageBackend, ProjectManager, type FileEntry } from '../../editor/project/backends';
import { directoryEntries } from '../../editor/project/backends/fileSystemAccess';
import { createFileMeta, type FileMeta } from '../../editor/project/fileMeta';
import { useThumbnails } from '../../editor/project/fileManager/useThumbnails';
import { median } from '../pageTiming';
import { benchFileOperations } from './benchFileOperations';

const FOLDER = ['assets', 'images'];
// The smallest PNG there is: what each picture holds does not matter to the listing.
const PIXEL = Uint8Array.from(atob('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII='), (c) => c.charCodeAt(0));

const projects = new Map<number, BrowserStorageBackend>();

/** A project in the page's storage with a folder of `count` pictures, made once per size. */
async function projectOf(count: number): Promise<BrowserStorageBackend> {
  const made = projects.get(count);
  if (made) return made;
  const manager = new ProjectManager();
  await manager.init();
  const name = `Listing ${count}`;
  if (await manager.openProject(name)) await manager.deleteProject(name);
  await manager.createProject(name);
  const backend = new BrowserStorageBackend(manager);
  if (!(await backend.openProject(name))) throw new Error(`storageListingBench: could not open ${name}`);
  for (let i = 0; i < count; i += 100) {
    await Promise.all(Array.from({ length: Math.min(100, count - i) }, (_, k) => backend.writeFile([...FOLDER, `picture_${i + k}.png`], PIXEL)));
  }
  projects.set(count, backend);
  return backend;
}

/**
 * Lists the folder into the file browser's entries, and with `thumbnails` waits until every
 * picture has its URL too.
 */
async function listFolder(backend: BrowserStorageBackend, metas: FileMeta[], count: number, thumbnails: boolean): Promise<number> {
  const fileEntries: Ref<FileEntry[]> = ref([]);
  const operations = benchFileOperations('storageListingBench', backend, metas, fileEntries);
  let urls = new Map<string, string>();
  const host = document.createElement('div');
  const app = createApp(defineComponent({
    setup() {
      if (thumbnails) urls = useThumbnails(fileEntries, () => backend);
      return () => null;
    },
  }));
  app.mount(host);
  const start = performance.now();
  await operations.readDir(FOLDER);
  while (thumbnails && urls.size < count) await new Promise((resolve) => setTimeout(resolve, 0));
  const took = performance.now() - start;
  app.unmount();
  if (fileEntries.value.length !== count || fileEntries.value.some((entry) => !entry.meta)) throw new Error('storageListingBench: the listing lost files');
  return took;
}

/** The median over `runs` samples, a sample being the mean of as many listings as make `sampleFiles` files (at least one). */
export async function runStorageListingBenchmark(count: number, runs: number, thumbnails: boolean, sampleFiles: number): Promise<number> {
  const backend = await projectOf(count);
  const metas = Array.from({ length: count }, (_, i) => createFileMeta([...FOLDER, `picture_${i}.png`]));
  const perSample = Math.max(1, Math.ceil(sampleFiles / count));
  const times: number[] = [];
  for (let r = 0; r < runs; r++) {
    let total = 0;
    for (let i = 0; i < perSample; i++) total += await listFolder(backend, metas, count, thumbnails);
    times.push(total / perSample);
  }
  return median(times);
}

/**
 * The storage alone, without the editor: the folder's entries and every file's snapshot
 * asked for at once, as many times as make `sampleFiles` files per sample (at least once).
 * What the listing cannot go below.
 */
export async function runStorageBaseline(count: number, runs: number, sampleFiles: number): Promise<number> {
  await projectOf(count);
  let folder = await navigator.storage.getDirectory();
  for (const name of ['projects', `Listing ${count}`, ...FOLDER]) folder = await folder.getDirectoryHandle(name);
  const perSample = Math.max(1, Math.ceil(sampleFiles / count));
  const times: number[] = [];
  for (let r = 0; r < runs; r++) {
    const start = performance.now();
    for (let i = 0; i < perSample; i++) {
      const entries = await directoryEntries(folder);
      await Promise.all(entries.map((entry) => (entry.kind === 'file' ? entry.getFile() : null)));
    }
    times.push((performance.now() - start) / perSample);
  }
  return median(times);
}
