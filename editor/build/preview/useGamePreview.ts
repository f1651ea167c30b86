// Plays a preview build: on the desktop through the host's loopback server and a second
// window, in a browser through the preview service worker's cache.
import { ref } from 'vue';
import { invoke, isDesktopApp, path, windows } from '../../platform';
import { isInsideItchFrame } from '../../project/embeddingFrame';
import { openArchive } from '../../project/archive';
import { useAppSettingsStore } from '../../shell/appSettingsStore';
import { previewCachePath } from './previewCacheKey';
import { previewMimeType } from './previewMimeTypes';
import { closeInlinePreview, inlinePreview, type PreviewOptions } from './previewWindow';
import { PREVIEW_FOLDER_NAME, preparePreviewFolder, unpackInto } from './previewFolder';

export const PREVIEW_WINDOW_LABEL = 'game-preview';
export const PREVIEW_POPUP_NAME = 'korvel-game-preview';
export const WORKER_WAIT_MS = 8000;

export const NO_SERVICE_WORKERS = 'Your browser does not support Service Workers, which are required for in-editor preview.';
export const WORKER_TIMEOUT = 'Timed out waiting for the game-preview service worker to activate. It may have failed to register - check the console for a registration error.';
export const POPUP_BLOCKED = 'Could not open the preview window - your browser may have blocked the popup. Allow popups for this page and try again.';

const isPlaying = ref(false);
const playError = ref<string | null>(null);
const desktop = isDesktopApp();

async function playOnDesktop(zipBlob: Blob, options: PreviewOptions): Promise<void> {
  // Every entry name is checked before the folder is touched; the checked contents are
  // kept, so the files are not inflated a second time for the fill.
  const archive = await openArchive(zipBlob, { keepContents: true });
  const folder = `${await path.tempDir()}/${PREVIEW_FOLDER_NAME}`;
  await preparePreviewFolder(folder);
  // The server holds the window's requests until the files are in, so the window's slow
  // start runs while they are written.
  const port = await invoke<number>('start_game_preview', { gameDir: folder, awaitFill: true });
  if ((await windows.getAll()).includes(PREVIEW_WINDOW_LABEL)) await windows.close(PREVIEW_WINDOW_LABEL);
  windows.create({ label: PREVIEW_WINDOW_LABEL, url: `http://127.0.0.1:${port}`, title: options.title, width: options.width, height: options.height })
    .catch((e) => console.warn('useGamePreview: could not open the preview window:', e));
  try {
    await unpackInto(folder, archive, port);
  } catch (e) {
    // The requests held for the files are answered, not left waiting.
    await stop();
    throw e;
  }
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

/** A file of the build as the preview worker serves it. */
interface PreviewFile { path: string; type: string; bytes: Uint8Array<ArrayBuffer> }

/** Unpacks the checked zip whole; every file under its cache path, with its content type, in bytes of its own. */
async function unpackBuild(zipBlob: Blob): Promise<PreviewFile[]> {
  const archive = await openArchive(zipBlob, { keepContents: true });
  return Promise.all(archive.entries.map(async (entry) => {
    const name = entry.path.join('/');
    let bytes = await entry.read() as Uint8Array<ArrayBuffer>;
    // Handed over, not copied: a view into a larger buffer would carry all of it along.
    if (bytes.byteOffset !== 0 || bytes.byteLength !== bytes.buffer.byteLength) bytes = bytes.slice();
    return { path: previewCachePath(name), type: previewMimeType(name), bytes };
  }));
}

/**
 * Hands the build's files to the preview worker, which answers the game's requests from
 * them while it writes them to the cache. Resolves once the worker holds them (the
 * window may open then), with the promise of the cache written.
 */
async function handOver(worker: ServiceWorker, files: PreviewFile[]): Promise<{ written: Promise<void> }> {
  const id = `${Date.now()}-${Math.random()}`;
  const channel = new MessageChannel();
  let received = () => {};
  const held = new Promise<void>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(WORKER_TIMEOUT)), WORKER_WAIT_MS);
    received = () => {
      clearTimeout(timer);
      resolve();
    };
  });
  const written = new Promise<void>((resolve, reject) => {
    channel.port1.onmessage = (event: MessageEvent<{ type?: string; error?: string | null }>) => {
      if (event.data.type === 'preview-received') received();
      else if (event.data.type === 'preview-written') {
        channel.port1.close();
        if (event.data.error) reject(new Error(event.data.error));
        else resolve();
      }
    };
  });
  worker.postMessage({ type: 'preview-filling', id, files }, [channel.port2, ...files.map((file) => file.bytes.buffer)]);
  try {
    await held;
  } catch (e) {
    channel.port1.close();
    throw e;
  }
  // Awaited once the window is open; a failure before that is reported instead.
  written.catch(() => undefined);
  return { written };
}

/**
 * Starts the preview worker if the browser has stopped it for being idle, so that a Play
 * soon after does not wait for its start. The frame calls this as a build for Play begins.
 */
function warmUp(): void {
  if (desktop || typeof navigator === 'undefined' || !('serviceWorker' in navigator)) return;
  void navigator.serviceWorker.ready.then((registration) => registration.active?.postMessage({ type: 'preview-warm' }));
}

async function playInBrowser(zipBlob: Blob, options: PreviewOptions): Promise<void> {
  if (!('serviceWorker' in navigator)) throw new Error(NO_SERVICE_WORKERS);
  warmUp();
  // The worker's start and the unpacking of the zip overlap.
  const [, files] = await Promise.all([waitForActiveWorker(), unpackBuild(zipBlob)]);
  const worker = (await navigator.serviceWorker.ready).active;
  if (!worker) throw new Error(WORKER_TIMEOUT);
  const { written } = await handOver(worker, files);
  // The window opens now; the worker answers it from the files while they go in.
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
  await written;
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

export function useGamePreview() {
  return { play, warmUp, stop, isPlaying, playError, inlinePreview, closeInlinePreview };
}
