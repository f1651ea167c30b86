// Test page: the browser preview road as the editor mounts it (worker, settings, embedded frame).
import { createApp, h } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { useAppSettingsStore } from '../../../editor/shell/appSettingsStore';
import { gamePreviewFrame, registerPreviewWorker, useGamePreview } from '../../../editor/build/preview';

const app = createApp({ render: () => h(gamePreviewFrame) });
installShell(app);
app.mount('#app');
registerPreviewWorker();

const preview = useGamePreview();

declare global {
  interface Window {
    previewTest: {
      play(zipBytes: number[], mode: 'popup' | 'embedded'): Promise<string | null>;
    };
  }
}

window.previewTest = {
  async play(zipBytes, mode) {
    useAppSettingsStore().gamePreviewMode = mode;
    try {
      await preview.play(new Blob([new Uint8Array(zipBytes)]), { title: 'Preview Game', width: 640, height: 360 });
      return null;
    } catch (e) {
      return e instanceof Error ? e.message : String(e);
    }
  },
};
