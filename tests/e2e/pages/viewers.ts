// Test page: the file viewers mounted as a floating window would mount them, over the real
// project store with a project in the browser's storage.
import { createApp, h, ref, shallowRef, type Component } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { applyStoredTheme } from '../../../editor/shell/theme';
import { useProjectStore } from '../../../editor/project/store';
import { BrowserStorageBackend } from '../../../editor/project/backends/browserStorageBackend';
import type { OpenWindowEntry } from '../../../editor/project/projectWindows';
import type { EditorWindowHandle } from '../../../editor/shell/windows/editorWindowHandle';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import textViewer from '../../../editor/shell/viewers/textViewer.vue';
import ImageViewer from '../../../editor/shell/viewers/ImageViewer.vue';
import fontViewer from '../../../editor/shell/viewers/fontViewer.vue';
import audioEditor from '../../../editor/shell/viewers/audioEditor.vue';

const VIEWERS: Record<string, Component> = { text: textViewer, image: ImageViewer, video: ImageViewer, font: fontViewer, audio: audioEditor };

applyStoredTheme();
const shown = shallowRef<{ component: Component; entry: OpenWindowEntry } | null>(null);
const handle = ref<EditorWindowHandle | null>(null);
const events: string[] = [];
const size = ref({ width: 600, height: 400 });

const app = createApp({
  render: () => [
    h(contextMenu),
    h('div', { id: 'window', style: { width: `${size.value.width}px`, height: `${size.value.height}px`, position: 'absolute', left: '20px', top: '20px' } },
      shown.value ? [h(shown.value.component, {
        key: shown.value.entry.id,
        ref: handle,
        fileEntry: shown.value.entry,
        onClose: () => events.push('close'),
        onSaved: (path: string[]) => events.push(`saved:${path.join('/')}`),
      })] : []),
    h(dialogModal),
  ],
});
installShell(app);
app.mount('#app');
const project = useProjectStore();

function backend() {
  if (!project.activeBackend) throw new Error('viewers page: no project is open');
  return project.activeBackend;
}

Object.assign(window, {
  viewersTest: {
    events,
    async createProject(name: string) {
      const storage = new BrowserStorageBackend();
      await storage.createProject(name);
      await project.openProjectWithBackend(storage);
    },
    /** Writes a file (text, or bytes as numbers) and registers it. */
    async write(path: string[], content: string | number[]) {
      await backend().writeFile(path, typeof content === 'string' ? content : new Uint8Array(content));
      await project.rebuildFileMetas();
    },
    async readBytes(path: string[]) {
      const blob = await backend().readFileBlob(path);
      return blob ? Array.from(new Uint8Array(await blob.arrayBuffer())) : null;
    },
    /** Opens the file the way a double-click does (as text when asked) and shows its viewer. */
    show(path: string[], asText = false) {
      project.openFile(path, asText);
      const entry = project.openFilesAndWindows[project.openFilesAndWindows.length - 1];
      shown.value = { component: VIEWERS[entry.editorType], entry };
    },
    hide() {
      shown.value = null;
    },
    windowCount: () => project.openFilesAndWindows.length,
    handle: () => handle.value,
    resize(width: number, height: number) {
      size.value = { width, height };
    },
  },
});
document.body.dataset.ready = 'true';
