// The desktop tests' harness page: the editor's preview road, build and desktop
// projects behind `window.desktopHarness`, for tests that drive the page from outside
// (the test host's probe script, playwright in the benchmark). Never part of dist/.
import { createApp, h } from 'vue';
import App from '../../../editor/App.vue';
import JSZip from 'jszip';
import gamePreviewFrame from '../../../editor/build/gamePreviewFrame.vue';
import { buildGame } from '../../../editor/build/buildGame';
import { buildZipName } from '../../../editor/build/panel/buildLogFormat';
import { saveBuildZip } from '../../../editor/build/panel/saveBuildZip';
import { registerPreviewWorker } from '../../../editor/build/previewWorker';
import { useGamePreview, type PreviewOptions } from '../../../editor/build/useGamePreview';
import { fs, isDesktopApp, path, windows } from '../../../editor/platform';
import { DesktopFolderBackend, readRecentProjects } from '../../../editor/project/desktopFolderBackend';
import type { StorageBackend } from '../../../editor/project/storageBackend';
import { useAppSettingsStore } from '../../../editor/shell/appSettingsStore';
import { installShell } from '../../../editor/shell/installShell';
import { importStoryFile } from '../../../editor/story/importers/storyImportFlow';
import { copyOntoHost, fixtureProjectFiles, readOnlyBackend } from './bundledProject';
import { mountHub } from './hubHarness';
import { firstFrameBody, hostWindows, runInWindow } from './testHost';

const app = createApp({ render: () => h(gamePreviewFrame) });
installShell(app);
app.mount('#app');
registerPreviewWorker();

const preview = useGamePreview();

/** Replaces the harness's own page with the whole editor, as the product's start-up mounts it. */
function startEditor(): void {
  app.unmount();
  const editor = createApp(App);
  installShell(editor);
  editor.mount('#app');
}

/** A one-page game whose title and text tell which build it is. */
async function tinyGameZip(title: string): Promise<Blob> {
  const zip = new JSZip();
  zip.file('index.html', `<!doctype html><html><head><title>${title}</title><link rel="stylesheet" href="style.css"></head><body><h1 id="t">${title}</h1><script src="assets/game.js"></script></body></html>`);
  zip.file('style.css', 'h1 { color: rgb(1, 2, 3); }');
  zip.file('assets/game.js', 'document.getElementById("t").dataset.ran = "yes";');
  return zip.generateAsync({ type: 'blob' });
}

/** Builds the bundled fixture project for preview, from `backend` or from the bundle itself. */
async function buildFixtureGame(backend?: StorageBackend): Promise<Blob> {
  const log: string[] = [];
  const result = await buildGame({
    targetId: 'html-basic', projectName: 'build-project', previewMode: true,
    backend: backend ?? readOnlyBackend(await fixtureProjectFiles()),
    onLog: (entry) => log.push(`${entry.level}: ${entry.message}`),
  });
  if (!result.ok) throw new Error(`harness: the build failed: ${result.error}\n${log.join('\n')}`);
  return result.zipBlob;
}

/**
 * The build window's road: a minified production build of the bundled project for the
 * web, then its zip handed to the author under the window's file name. Whether it was saved.
 */
async function buildAndSave(projectName: string): Promise<{ saved: boolean; log: string[] }> {
  const log: string[] = [];
  const result = await buildGame({
    targetId: 'html-basic', projectName, backend: readOnlyBackend(await fixtureProjectFiles()),
    onLog: (entry) => log.push(`${entry.level}: ${entry.message}`),
  });
  if (!result.ok) throw new Error(`harness: the build failed: ${result.error}\n${log.join('\n')}`);
  return { saved: await saveBuildZip(buildZipName(projectName), result.zipBlob), log };
}

/** Copies the fixture project into `folder` on the host and opens it with the desktop backend. */
async function openFixtureOnHost(folder: string): Promise<DesktopFolderBackend> {
  await copyOntoHost(await fixtureProjectFiles(), folder);
  const backend = new DesktopFolderBackend();
  if (!(await backend.openProject(folder))) throw new Error(`harness: could not open ${folder}`);
  return backend;
}

/** Polls `check` every `everyMs` until it answers something other than false or null. */
async function waitFor<T>(check: () => Promise<T | false | null>, timeoutMs = 20000, everyMs = 20): Promise<T> {
  const deadline = performance.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value !== false && value !== null) return value;
    if (performance.now() > deadline) throw new Error(`harness: gave up waiting after ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

async function play(zip: Blob, options: PreviewOptions, mode: 'popup' | 'embedded' = 'popup'): Promise<void> {
  if (!isDesktopApp()) useAppSettingsStore().gamePreviewMode = mode;
  await preview.play(zip, options);
}

const desktopHarness = {
  isDesktop: isDesktopApp(),
  tinyGameZip, buildFixtureGame, buildAndSave, openFixtureOnHost, play, waitFor, startEditor,
  hostWindows, runInWindow, firstFrameBody,
  DesktopFolderBackend, readRecentProjects, mountHub, importStoryFile,
  platform: { fs, path, windows },
};

declare global {
  interface Window {
    desktopHarness: typeof desktopHarness;
  }
}
window.desktopHarness = desktopHarness;
