// Runs in logBench.html: the build window over the real stores, on a generated project in the
// page's browser storage, so that run.mjs can count the layouts a build's log costs.
import { createApp, h, ref } from 'vue';
import JSZip from 'jszip';
import '../../editor/shell/styles/editor.css';
import { installShell } from '../../editor/shell/installShell';
import { loadBuildPanel } from '../../editor/build/panel';
import { BrowserStorageBackend, ProjectManager } from '../../editor/project/backends';
import { useProjectStore } from '../../editor/project/store';
import { generateProject } from '../build/benchProject';

declare global {
  interface Window {
    openBenchProject(scenes: number, nodes: number): Promise<void>;
  }
}

const { default: buildPanel } = await loadBuildPanel();
const shown = ref(false);
const app = createApp({ render: () => (shown.value ? h('div', { id: 'window', style: 'width: 680px; height: 520px' }, [h(buildPanel)]) : null) });
installShell(app);
app.mount('#app');

window.openBenchProject = async (scenes, nodes) => {
  const zip = new JSZip();
  for (const [path, bytes] of generateProject({ scenes, nodes })) zip.file(path, bytes);
  const name = `Bench ${scenes}`;
  const manager = new ProjectManager();
  await manager.init();
  await manager.createProjectFromZip(name, await zip.generateAsync({ type: 'blob' }));
  const backend = new BrowserStorageBackend(manager);
  if (!(await backend.openProject(name))) throw new Error(`logBench: could not open ${name}`);
  await useProjectStore().openProjectWithBackend(backend);
  shown.value = true;
};
document.body.dataset.ready = 'true';
