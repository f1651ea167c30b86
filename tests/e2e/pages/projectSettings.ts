// Test page: the project settings window over the real stores and a browser-storage
// project, drawn while its record is in the store's window list as the frame draws it,
// with the preview the frame's Play button runs.
import { createApp, h, ref } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { i18n } from '../../../editor/shell/i18n';
import { useAppSettingsStore } from '../../../editor/shell/appSettingsStore';
import { useEditorStore } from '../../../editor/shell/editorStore';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import { useDialog } from '../../../editor/shell/useDialog';
import type { EditorWindowHandle } from '../../../editor/shell/windows/editorWindowHandle';
import { gamePreviewFrame, registerPreviewWorker, runPreview, useGamePreview } from '../../../editor/build/preview';
import projectSettings from '../../../editor/project/settings/projectSettings.vue';
import { ProjectManager } from '../../../editor/project/backends';
import { useProjectStore } from '../../../editor/project/store';

const handle = ref<EditorWindowHandle | null>(null);

const app = createApp({
  setup() {
    const store = useProjectStore();
    return () => [
      h(contextMenu),
      store.openFilesAndWindows.some((entry) => entry.id === 'projectSettings')
        ? h('div', { class: 'settings-window' }, [
          h('button', { class: 'window-close', onClick: () => void handle.value?.beforeClose() }, 'Close window'),
          h(projectSettings, { ref: (instance) => { handle.value = instance as unknown as EditorWindowHandle | null; } }),
        ])
        : null,
      h(gamePreviewFrame),
      h(dialogModal),
    ];
  },
});
installShell(app);
const store = useProjectStore();
app.mount('#app');
registerPreviewWorker();

let failSettingsWrites = false;

const projectSettingsTest = {
  store,
  editor: useEditorStore(),
  /** Writes a project into browser storage (paths to base64 bytes) and opens it. */
  async openProject(name: string, files: Record<string, string>): Promise<boolean> {
    const manager = new ProjectManager();
    await manager.init();
    const root = await manager.createProject(name);
    for (const [path, base64] of Object.entries(files)) {
      await manager.writeFile(root, path.split('/'), Uint8Array.from(atob(base64), (char) => char.charCodeAt(0)));
    }
    if (!(await store.openProject(name))) return false;
    const backend = store.activeBackend!;
    const write = backend.writeFile.bind(backend);
    backend.writeFile = async (path, data) => {
      if (failSettingsWrites && path.join('/') === 'project.json') throw new Error('the disk is full');
      await write(path, data);
    };
    return true;
  },
  failSettingsWrites(on: boolean): void {
    failSettingsWrites = on;
  },
  async settingsFile(): Promise<Record<string, unknown>> {
    return JSON.parse((await store.activeBackend!.readFileRaw(['project.json']))!) as Record<string, unknown>;
  },
  /** The frame's Play button. */
  async play(): Promise<void> {
    useAppSettingsStore().gamePreviewMode = 'embedded';
    const dialog = useDialog();
    await runPreview('play', {
      backend: store.activeBackend,
      projectName: store.projectName,
      settings: store.projectSettings ?? {},
      firstOpenScenePath: null,
      saveOpenEditors: () => handle.value?.save() ?? Promise.resolve(),
      validateAllScenes: async () => ({ ok: true, errors: [] }),
      openBuildSettings: () => store.openWindow('projectSettings'),
      play: (zip, options) => useGamePreview().play(zip, options),
      t: (key) => i18n.global.t(key),
      warn: (title, message) => dialog.showWarningDialog(title, message),
      error: (title, message) => dialog.showErrorDialog(title, message),
      setBuilding: () => {},
    });
  },
};

// Named through an interface, so that the window's type does not wait on the stores' inferred
// types: the type checker reads every member of `Window` when it first unwraps a ref.
type ProjectSettingsTestHooks = typeof projectSettingsTest;
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- the interface is what defers the hooks' type
interface ProjectSettingsTest extends ProjectSettingsTestHooks {}
declare global {
  interface Window { projectSettingsTest: ProjectSettingsTest }
}
window.projectSettingsTest = projectSettingsTest;
document.body.dataset.ready = 'true';
