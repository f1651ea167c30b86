// Test page: the build window over the real stores and a browser-storage project, and the
// frame's update line fed by the update check.
import { createApp, h, ref } from 'vue';
import '../../../editor/shell/styles/editor.css';
import { installShell } from '../../../editor/shell/installShell';
import { buildPanel } from '../../../editor/build/panel';
import { checkForUpdate, updateNotice, type UpdateInfo } from '../../../editor/shell/usage';
import { BrowserStorageBackend } from '../../../editor/project/browserStorageBackend';
import { ProjectManager } from '../../../editor/project/projectManager';
import { useProjectStore } from '../../../editor/project/projectStore';
import { useEditorStore } from '../../../editor/shell/editorStore';
import dialogModal from '../../../editor/shell/dialogModal.vue';

const update = ref<UpdateInfo | null>(null);
const showPanel = ref(false);

const app = createApp({
  render: () => [
    h('div', { id: 'version-line' }, [h(updateNotice, { update: update.value }, () => `Editor update available - v${update.value?.version}`)]),
    showPanel.value ? h('div', { id: 'window', style: 'width: 680px; height: 520px' }, [h(buildPanel)]) : null,
    h(dialogModal),
  ],
});
installShell(app);
app.mount('#app');

declare global {
  interface Window {
    buildTest: {
      openProject(zipBase64: string, name: string): Promise<void>;
      showPanel(): void;
      checkUpdate(url: string): Promise<UpdateInfo | null>;
      openWindows(): string[];
      settingsTab(): string;
      projectSetting(key: string): Promise<unknown>;
    };
  }
}

window.buildTest = {
  async openProject(zipBase64, name) {
    const bytes = Uint8Array.from(atob(zipBase64), (c) => c.charCodeAt(0));
    const manager = new ProjectManager();
    await manager.init();
    await manager.createProjectFromZip(name, new Blob([bytes]));
    const backend = new BrowserStorageBackend(manager);
    if (!(await backend.openProject(name))) throw new Error(`could not open ${name}`);
    await useProjectStore().openProjectWithBackend(backend);
  },
  showPanel() {
    showPanel.value = true;
  },
  async checkUpdate(url) {
    update.value = await checkForUpdate(url);
    return update.value;
  },
  openWindows: () => useProjectStore().openFilesAndWindows.map((w) => w.id),
  settingsTab: () => useEditorStore().projectSettingsTab,
  projectSetting: (key) => useProjectStore().readProjectSettings(key, null),
};
document.body.dataset.ready = 'true';
