// Test page: the file manager panel over the real stores and a browser-storage project,
// with the shell's dialog and context menu as the frame mounts them.
import { createApp, h } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import fileManager from '../../../editor/project/fileManager/fileManager.vue';
import { chooseAndImportPack } from '../../../editor/shell/frame/packImportDialog';
import { i18n } from '../../../editor/shell/i18n';
import { ProjectManager } from '../../../editor/project/backends';
import { useProjectStore } from '../../../editor/project/store';

const app = createApp({
  render: () => [h(contextMenu), h('div', { style: 'flex: 1; min-height: 0' }, [h(fileManager)]), h(dialogModal)],
});
installShell(app);
const store = useProjectStore();
app.mount('#app');

/** Writes a project into browser storage: "/"-separated paths to text. */
async function writeProject(name: string, files: Record<string, string>): Promise<void> {
  const manager = new ProjectManager();
  await manager.init();
  const root = await manager.createProject(name);
  for (const [path, text] of Object.entries(files)) await manager.writeFile(root, path.split('/'), text);
}

const fileManagerTest = {
  store,
  async openProject(name: string, files: Record<string, string>): Promise<boolean> {
    await writeProject(name, files);
    return store.openProject(name);
  },
  async closeProject(): Promise<void> {
    await store.unloadProject();
  },
  importPack: () => chooseAndImportPack((file) => store.importPack(file), i18n.global.t),
  async read(path: string): Promise<string | null> {
    return (await store.activeBackend?.readFileRaw(path.split('/'))) ?? null;
  },
  async list(path: string): Promise<string[]> {
    return ((await store.activeBackend?.readDir(path.split('/'))) ?? []).map((entry) => entry.name).sort();
  },
  registered: (path: string) => store.getFileMeta(path)?.type ?? null,
  windows: () => store.openFilesAndWindows.map((entry) => ({ path: entry.path.join('/'), editorType: entry.editorType })),
};

// Named through an interface, so that the window's type does not wait on the stores' inferred
// types: the type checker reads every member of `Window` when it first unwraps a ref.
type FileManagerTestHooks = typeof fileManagerTest;
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- the interface is what defers the hooks' type
interface FileManagerTest extends FileManagerTestHooks {}
declare global {
  interface Window { fileManagerTest: FileManagerTest }
}
window.fileManagerTest = fileManagerTest;
document.body.dataset.ready = 'true';
