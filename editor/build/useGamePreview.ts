// Plays a preview build: on the desktop through the host's loopback server and a second
// window, in a browser through the preview service worker's cache.
import { reactive, ref } from 'vue';
import { invoke, isDesktopApp, path, windows } from '../platform';
import { isInsideItchFrame } from '../project/embeddingFrame';
import { openArchive } from '../project/projectArchive';
import { useAppSettingsStore } from '../shell/appSettingsStore';
import { previewCachePath } from './previewCacheKey';
import { previewMimeType } from './previewMimeTypes';
import { PREVIEW_FOLDER_NAME, preparePreviewFolder, unpackInto } from './previewFolder';

export const PREVIEW_WINDOW_LABEL = 'game-preview';
export const PREVIEW_CACHE_NAME = 'game-preview-active';
export const PREVIEW_POPUP_NAME = 'korvel-game-preview';
export const WORKER_WAIT_MS = 8000;

export const NO_SERVICE_WORKERS = 'Your browser does not support Service Workers, which are required for in-editor preview.';
export const WORKER_TIMEOUT = 'Timed out waiting for the game-preview service worker to activate. It may have failed to register - check the console for a registration error.';
export const POPUP_BLOCKED = 'Could not open the preview window - your browser may have blocked the popup. Allow popups for this page and try again.';

export interface PreviewOptions { title: string; width: number; height: number }

export interface InlinePreview extends PreviewOptions { open: boolean; url: string }

const isPlaying = ref(false);
const playError = ref<string | null>(null);
const inlinePreview = reactive<InlinePreview>({ open: false, url: '', title: '', width: 960, height: 600 });
const desktop = isDesktopApp();

async function playOnDesktop(zipBlob: Blob, options: PreviewOptions): Promise<void> {
  // Every entry name is checked before the folder is touched.
  const archive = await openArchive(zipBlob);
  const folder = `${await path.tempDir()}/${PREVIEW_FOLDER_NAME}`;
  await preparePreviewFolder(folder);
  await unpackInto(folder, archive);
  const port = await invoke<number>('start_game_preview', { gameDir: folder });
  if ((await windows.getAll()).includes(PREVIEW_WINDOW_LABEL)) await windows.close(PREVIEW_WINDOW_LABEL);
  windows.create({ label: PREVIEW_WINDOW_LABEL, url: `http://127.0.0.1:${port}`, title: options.title, width: options.width, height: options.height })
    .catch((e) => console.warn('useGamePreview: could not open the preview window:', e));
}

function waitForActiveWorker(): Promise<void> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(WORKER_TIMEOUT)), WORKER_WAIT_MS);
    navigator.serviceWorker.ready.then(() => {
      clearTimeout(timer);
      resolve();
    }, () => undefined);
  });
}

function previewModeSetting(): string {
  try {
    return useAppSettingsStore().gamePreviewMode;
  } catch (e) {
    console.warn('useGamePreview: no settings store, previewing in a popup:', e);
    return 'popup';
  }
}

/** Tells the preview worker that a build is being written; the returned call says it is in. */
function announceFilling(worker: ServiceWorker | null): () => void {
  const id = `${Date.now()}-${Math.random()}`;
  worker?.postMessage({ type: 'preview-filling', id });
  return () => worker?.postMessage({ type: 'preview-filled', id });
}

async function playInBrowser(zipBlob: Blob, options: PreviewOptions): Promise<void> {
  if (!('serviceWorker' in navigator)) throw new Error(NO_SERVICE_WORKERS);
  // The worker's start, the reading of the zip and the opening of the cache overlap.
  const [, archive, cache] = await Promise.all([waitForActiveWorker(), openArchive(zipBlob), caches.open(PREVIEW_CACHE_NAME)]);
  const worker = (await navigator.serviceWorker.ready).active;
  const filledIn = announceFilling(worker);
  try {
    // The window opens now and its requests wait in the worker while the files go in.
    const url = new URL('game-preview/index.html', document.baseURI).href;
    if (isInsideItchFrame() || previewModeSetting() === 'embedded') {
      Object.assign(inlinePreview, { open: true, url, title: options.title, width: options.width, height: options.height });
    } else {
      const popup = window.open(url, PREVIEW_POPUP_NAME, `width=${options.width},height=${options.height},popup=1`);
      if (!popup) throw new Error(POPUP_BLOCKED);
      try {
        popup.document.title = options.title;
      } catch (e) {
        console.warn('useGamePreview: could not title the preview window:', e);
      }
    }
    await Promise.all((await cache.keys()).map((request) => cache.delete(request)));
    await Promise.all(archive.entries.map(async (entry) => {
      const name = entry.path.join('/');
      const key = new URL(previewCachePath(name), document.baseURI).href;
      await cache.put(key, new Response(await entry.read() as Uint8Array<ArrayBuffer>, { headers: { 'Content-Type': previewMimeType(name) } }));
    }));
  } finally {
    filledIn();
  }
}

/** Previews the game in the zip; rejects with the failure, which also lands in `playError`. */
async function play(zipBlob: Blob, options: PreviewOptions): Promise<void> {
  isPlaying.value = true;
  playError.value = null;
  try {
    await (desktop ? playOnDesktop(zipBlob, options) : playInBrowser(zipBlob, options));
  } catch (e) {
    playError.value = e instanceof Error ? e.message : String(e);
    throw e;
  } finally {
    isPlaying.value = false;
  }
}

async function stop(): Promise<void> {
  if (!desktop) return;
  await invoke('stop_game_preview').catch((e) => console.warn('useGamePreview: stop failed:', e));
}

function closeInlinePreview(): void {
  inlinePreview.open = false;
  inlinePreview.url = '';
}

export function useGamePreview() {
  return { play, stop, isPlaying, playError, inlinePreview, closeInlinePreview };
}
