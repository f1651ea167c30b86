// Test page: the script graph editor over the real scene store, shown while the store's
// graph flag is set, with the scene window's dirty mark on every change of the tree.
import { createApp, h } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { applyStoredTheme } from '../../../editor/shell/theme';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import { useSceneEditStore } from '../../../editor/scene/sceneEditStore';
import scriptGraphEditor from '../../../editor/visual-scripting/editor/scriptGraphEditor.vue';

applyStoredTheme();

const Harness = {
  setup() {
    const store = useSceneEditStore();
    return () => [
      h(contextMenu),
      store.showScriptGraph ? h(scriptGraphEditor, { sceneRoot: store.sceneRoot }) : h('div', { class: 'canvas-stand-in' }),
      h(dialogModal),
    ];
  },
};

const app = createApp(Harness);
installShell(app);
const store = useSceneEditStore();
// A reload keeps the persisted scene; only a fresh page is seeded.
if (store.sceneRoot.children.length === 0) {
  store.sceneRoot.props.sceneVars = [{ key: 'lives', type: 'number', default: 3 }];
  store.sceneRoot.children.push({
    id: 'btn-ok', name: 'OK Button', type: 'button', props: { referenceable: true, states: [{ name: 'pressed', css: [] }] }, children: [],
  } as unknown as (typeof store.sceneRoot.children)[number]);
  void store.markSavedWhenCounted();
  store.showScriptGraph = true;
}
app.mount('#app');

Object.assign(window, { scriptGraphTest: { store } });
document.body.dataset.ready = 'true';
