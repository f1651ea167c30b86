// Test page: scene preview stages and the scene script editor over the real stores and a
// browser-storage project.
import { createApp, h, reactive } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { ProjectManager } from '../../../editor/project/backends';
import { useProjectStore } from '../../../editor/project/store';
import type { StorageBackend } from '../../../editor/project/backends';
import { useSceneEditStore } from '../../../editor/scene/sceneEditStore';
import sceneScriptEditor from '../../../editor/scene/script/sceneScriptEditor.vue';
import type { SceneNode } from '../../../editor/scene/sceneTypes';
import Stage from './sceneScriptStage.vue';

const state = reactive({ stages: ['a', 'b'] as string[], scriptShown: false, scopes: {} as Record<string, string> });

const app = createApp({
  render: () => [
    h('div', { class: 'scene-node-tex-a', id: 'outside' }, 'editor element'),
    ...state.stages.map((name) => h(Stage, { key: name, name, onScope: (id: string) => { state.scopes[name] = id; } })),
    h('div', { style: 'height: 300px; width: 600px' }, [h(sceneScriptEditor, { active: state.scriptShown })]),
  ],
});
installShell(app);
const project = useProjectStore();
const sceneEdit = useSceneEditStore();
app.mount('#app');

const sceneScriptTest = {
  state,
  sceneEdit,
  async openProject(name: string, files: Record<string, string>, unreadable: string[] = []): Promise<boolean> {
    const manager = new ProjectManager();
    await manager.init();
    const root = await manager.createProject(name);
    for (const [path, text] of Object.entries(files)) await manager.writeFile(root, path.split('/'), text);
    if (!(await project.openProject(name))) return false;
    const backend = project.activeBackend!;
    // A file that exists but fails to read, as a broken disk or a revoked permission gives.
    const readFileRaw: StorageBackend['readFileRaw'] = async (path) => {
      if (unreadable.includes(path.join('/'))) throw new Error('read refused');
      return backend.readFileRaw(path);
    };
    project.activeBackend = new Proxy(backend, {
      get(target, key) {
        if (key === 'readFileRaw') return readFileRaw;
        const value: unknown = Reflect.get(target, key);
        return typeof value === 'function' ? value.bind(target) : value;
      },
    });
    return true;
  },
  /** The file's text as storage holds it. */
  read: (path: string) => project.activeBackend!.readFileRaw(path.split('/')),
  setRoot(props: Record<string, unknown>, children: SceneNode[] = []): void {
    sceneEdit.beginLoad();
    Object.assign(sceneEdit.sceneRoot.props, props);
    sceneEdit.sceneRoot.children.push(...children);
  },
};

// Named through an interface, so that the window's type does not wait on the stores' inferred
// types: the type checker reads every member of `Window` when it first unwraps a ref.
type SceneScriptTestHooks = typeof sceneScriptTest;
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- the interface is what defers the hooks' type
interface SceneScriptTest extends SceneScriptTestHooks {}
declare global {
  interface Window { sceneScriptTest: SceneScriptTest }
}
window.sceneScriptTest = sceneScriptTest;
document.body.dataset.ready = 'true';
