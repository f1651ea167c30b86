// Test page: the scene inspector over the real stores and a browser-storage project, beside
// a stage scoped as the canvas scopes it.
import { createApp, h, reactive } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import { ProjectManager } from '../../../editor/project/backends';
import { useProjectStore } from '../../../editor/project/store';
import { useSceneEditStore } from '../../../editor/scene/sceneEditStore';
import sceneInspectorPanel from '../../../editor/scene/inspector/sceneInspectorPanel.vue';
import type { SceneNode } from '../../../editor/scene/sceneTypes';
import stage from './sceneInspectorStage.vue';

const state = reactive({ instanceId: '', scenePaths: [] as string[] });

const app = createApp({
  render: () => [
    h(contextMenu),
    h('div', { style: 'display: flex; height: 100vh' }, [
      h('div', { style: 'flex: 1; position: relative' }, [h(stage, { onScope: (id: string) => { state.instanceId = id; } })]),
      h('div', { style: 'width: 300px; height: 100%' }, [h(sceneInspectorPanel, {
        instanceId: state.instanceId,
        hasSharedScript: false,
        convertScriptToSharedFile: () => {},
        setInstanceScenePath: (node: SceneNode, path: string) => { node.props.scenePath = path; state.scenePaths.push(path); },
        toggleInspectorCollapsed: () => {},
      })]),
    ]),
    h(dialogModal),
  ],
});
installShell(app);
const project = useProjectStore();
const sceneEdit = useSceneEditStore();
app.mount('#app');

const sceneInspectorTest = {
  state,
  sceneEdit,
  async openProject(name: string, files: Record<string, string>): Promise<boolean> {
    const manager = new ProjectManager();
    await manager.init();
    const root = await manager.createProject(name);
    for (const [path, text] of Object.entries(files)) await manager.writeFile(root, path.split('/'), text);
    if (!(await project.openProject(name))) return false;
    await project.rebuildFileMetas();
    return true;
  },
  setScene(children: SceneNode[], rootProps: Record<string, unknown> = {}, selectedId = '__root__'): void {
    sceneEdit.beginLoad();
    Object.assign(sceneEdit.sceneRoot.props, rootProps);
    sceneEdit.sceneRoot.children.push(...children);
    sceneEdit.selectedId = selectedId;
  },
  node: (id: string) => JSON.parse(JSON.stringify(
    id === '__root__' ? sceneEdit.sceneRoot : sceneEdit.sceneRoot.children.find((c) => c.id === id) ?? null,
  )) as SceneNode | null,
};

// Named through an interface, so that the window's type does not wait on the stores' inferred
// types: the type checker reads every member of `Window` when it first unwraps a ref.
type SceneInspectorTestHooks = typeof sceneInspectorTest;
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- the interface is what defers the hooks' type
interface SceneInspectorTest extends SceneInspectorTestHooks {}
declare global {
  interface Window { sceneInspectorTest: SceneInspectorTest }
}
window.sceneInspectorTest = sceneInspectorTest;
document.body.dataset.ready = 'true';
