// Runs in filterBench.html: the file browser over the real stores, showing the
// listing of a folder of N pictures, and the time from a key in its filter box to
// the next drawn frame.
import { createApp, h } from 'vue';
import '../../editor/shell/styles/editor.css';
import { installShell } from '../../editor/shell/installShell';
import fileManager from '../../editor/project/fileManager/fileManager.vue';
import { useProjectStore } from '../../editor/project/store';
import type { FileEntry } from '../../editor/project/backends';

const app = createApp({ render: () => h('div', { style: 'flex: 1; min-height: 0' }, [h(fileManager)]) });
installShell(app);
const store = useProjectStore();
app.mount('#app');

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
/** After the frame that follows: a task queued from a frame callback runs once that frame is drawn. */
const drawn = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** The listing of a folder of N pictures, as a folder listing gives it; no project storage behind it. */
function showFolder(count: number): void {
  const folder = ['assets', 'pictures'];
  const entries: FileEntry[] = [];
  for (let i = 0; i < count; i++) {
    const fullPath = [...folder, `picture_${i}.png`];
    entries.push({ name: fullPath[2], fullPath, containingPath: folder, id: fullPath.join('/'), kind: 'file', size: 1000 + i, modified: Date.now() - i * 60_000 });
  }
  store.currentPath = folder;
  store.fileEntries = entries;
}

async function typeFilter(text: string): Promise<number> {
  const input = document.querySelector<HTMLInputElement>('.fm-filter input');
  if (!input) throw new Error('filterBench: no filter box');
  await drawn();
  const start = performance.now();
  input.value = text;
  input.dispatchEvent(new Event('input'));
  await drawn();
  return performance.now() - start;
}

/** Medians over `runs` samples: a key that narrows the folder, and clearing a filter that hid all. */
async function runFilterBenchmark(count: number, runs: number): Promise<{ key: number; clear: number }> {
  showFolder(count);
  await typeFilter('');
  const key: number[] = [];
  const clear: number[] = [];
  for (let r = 0; r < runs; r++) {
    key.push(await typeFilter('picture_1'));
    await typeFilter('zz');
    clear.push(await typeFilter(''));
  }
  if (document.querySelector('.fm-status')?.textContent?.includes(String(count)) !== true) throw new Error('filterBench: the folder is not shown whole');
  return { key: median(key), clear: median(clear) };
}

declare global {
  interface Window { runFilterBenchmark: typeof runFilterBenchmark }
}
window.runFilterBenchmark = runFilterBenchmark;
document.body.dataset.ready = 'true';
