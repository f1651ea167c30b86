// The browser preview road as the editor mounts it, plus a plain popup for the baseline.
import { createApp, h } from 'vue';
import { installShell } from '../../editor/shell/installShell';
import { gamePreviewFrame, registerPreviewWorker, useGamePreview } from '../../editor/build/preview';
import { buildGame, defaultBuildEnvironment } from '../../editor/build/pipeline';
import { fixtureProjectFiles, readOnlyBackend } from '../../tests/desktop/harness/bundledProject';

const app = createApp({ render: () => h(gamePreviewFrame) });
installShell(app);
app.mount('#app');
registerPreviewWorker();

let zip: Blob | null = null;
let baselines = 0;
const now = () => performance.timeOrigin + performance.now();
const size = 'width=640,height=360,popup=1';

Object.assign(window, {
  previewBench: {
    /** Builds the fixture project as Play does; the zip's bytes, base64, for the baseline's folder. */
    async prepare(): Promise<string> {
      const result = await buildGame({ targetId: 'html-basic', projectName: 'Bench', previewMode: true, includeSplashScreens: false, backend: readOnlyBackend(await fixtureProjectFiles()) }, defaultBuildEnvironment);
      if (!result.ok) throw new Error(result.error);
      zip = result.zipBlob;
      const bytes = new Uint8Array(await zip.arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    /** Plays the built zip in the preview popup; the moment of the call. */
    async play(): Promise<number> {
      const start = now();
      await useGamePreview().play(zip!, { title: 'Bench', width: 640, height: 360 });
      return start;
    },
    /** Opens the same game from a plain web server in a popup; the moment of the call. */
    open(url: string): number {
      const start = now();
      // A new name each time: never the window closed just before (see run.mjs).
      window.open(url, `bench-baseline-${++baselines}`, size);
      return start;
    },
  },
});
document.body.dataset.ready = 'true';
