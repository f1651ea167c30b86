// The desktop tests' harness page: the editor's preview road, build and desktop
// projects behind `window.desktopHarness`, for tests that drive the page from outside
// (the test host's probe script, playwright in the benchmark). Never part of dist/.
import { createApp, h } from 'vue';
import App from '../../../editor/App.vue';
import JSZip from 'jszip';
import { gamePreviewFrame, registerPreviewWorker, useGamePreview, type PreviewOptions } from '../../../editor/build/preview';
import { buildGame, defaultBuildEnvironment, MAC_PLAYER_PATH } from '../../../editor/build/pipeline';
import { buildZipName } from '../../../editor/build/panel/buildLogFormat';
import { saveBuildZip } from '../../../editor/build/panel/saveBuildZip';
import { fs, isDesktopApp, path, windows } from '../../../editor/platform';
import { DesktopFolderBackend, readRecentProjects } from '../../../editor/project/backends';
import type { StorageBackend } from '../../../editor/project/backends';
import { useAppSettingsStore } from '../../../editor/shell/appSettingsStore';
import { installShell } from '../../../editor/shell/installShell';
import { importStoryFile } from '../../../editor/story/importers/storyImportFlow';
import { copyOntoHost, fixtureProjectFiles, readOnlyBackend, withFillerAssets } from './bundledProject';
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

/** The fixture project with about `bytes` more of incompressible assets, built for preview. */
async function buildLargeFixtureGame(bytes: number): Promise<Blob> {
  return buildFixtureGame(readOnlyBackend(withFillerAssets(await fixtureProjectFiles(), bytes)));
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

/**
 * The fixture project built for the desktop, the program at `playerPath` on the host
 * packed as its player, and the archive unpacked into `folder`. The window title is
 * the project's name, as the build window passes it.
 */
async function buildFixtureForPlayer(playerPath: string, folder: string): Promise<void> {
  const player = await fs.readFile(playerPath);
  const backend = readOnlyBackend(await fixtureProjectFiles());
  const settings = (await backend.readFile(['project.json'])) as { name: string };
  const log: string[] = [];
  const result = await buildGame(
    { targetId: 'standalone-mac', projectName: settings.name, backend, onLog: (entry) => log.push(`${entry.level}: ${entry.message}`) },
    {
      ...defaultBuildEnvironment,
      fetchEditorFile: async (path) => (path === MAC_PLAYER_PATH ? new Blob([new Uint8Array(player)]) : defaultBuildEnvironment.fetchEditorFile(path)),
    },
  );
  if (!result.ok) throw new Error(`harness: the build failed: ${result.error}\n${log.join('\n')}`);
  await unpackOnHost(result.zipBlob, folder);
}

/** Writes the files of `zipBlob` below `folder` on the host, making folders as needed. */
async function unpackOnHost(zipBlob: Blob, folder: string): Promise<void> {
  const zip = await JSZip.loadAsync(zipBlob);
  for (const entry of Object.values(zip.files)) {
    if (entry.dir) continue;
    const slash = entry.name.lastIndexOf('/');
    if (slash > 0) await fs.mkdir(`${folder}/${entry.name.slice(0, slash)}`, { recursive: true });
    await fs.writeFile(`${folder}/${entry.name}`, await entry.async('uint8array'));
  }
}

/** Copies the fixture project into `folder` on the host and opens it with the desktop backend. */
async function openFixtureOnHost(folder: string): Promise<DesktopFolderBackend> {
  await copyOntoHost(await fixtureProjectFiles(), folder);
  const backend = new DesktopFolderBackend();
  if (!(await backend.openProject(folder))) throw new Error(`harness: could not open ${folder}`);
  return backend;
}

/**
 * Polls `check` every `everyMs` until it answers something other than false or null. A minute at
 * most: a game window's web process took more than twenty seconds to show its page on two cores
 * busy with compilers and browsers, and a passing road never waits on the limit.
 */
async function waitFor<T>(check: () => Promise<T | false | null>, timeoutMs = 60000, everyMs = 20): Promise<T> {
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
  tinyGameZip, buildFixtureGame, buildLargeFixtureGame, buildFixtureForPlayer, unpackOnHost, buildAndSave, openFixtureOnHost, play, waitFor, startEditor,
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
