// Test page: the build window over the real stores and a browser-storage project, and the
// frame's update line fed by the update check.
import { createApp, h, ref } from 'vue';
import '../../../editor/shell/styles/editor.css';
import { installShell } from '../../../editor/shell/installShell';
import buildPanel from '../../../editor/build/panel/buildPanel.vue';
import { checkForUpdate, updateNotice, type UpdateInfo } from '../../../editor/shell/usage';
import { BrowserStorageBackend, ProjectManager } from '../../../editor/project/backends';
import { useProjectStore } from '../../../editor/project/store';
import { useEditorStore } from '../../../editor/shell/editorStore';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import { buildGame, defaultBuildEnvironment, inThreadTasks, BuildWorkerPool, createBuildWorker } from '../../../editor/build/pipeline';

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
      buildDigest(workers: number): Promise<string>;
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
  /** A production build of the open project with this many real workers (0: none); its SHA-256. */
  async buildDigest(workers) {
    const pool = workers > 0 ? new BuildWorkerPool(workers, createBuildWorker) : null;
    try {
      const store = useProjectStore();
      const backend = store.activeBackend;
      if (!backend) throw new Error('no project');
      await store.writeProjectSettings({ 'build.buildType': 'prod', 'build.minify': true });
      const result = await buildGame({ targetId: 'html-basic', projectName: 'Digest', backend }, {
        ...defaultBuildEnvironment, now: () => new Date('2026-12-15T10:00:00Z'), tasks: pool ?? inThreadTasks,
      });
      if (!result.ok) throw new Error(result.error);
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await result.zipBlob.arrayBuffer()));
      return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    } finally {
      pool?.close();
    }
  },
};
document.body.dataset.ready = 'true';
