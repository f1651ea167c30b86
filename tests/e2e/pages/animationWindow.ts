// Test page: the animation window in a bottom panel over the real scene store, editing an
// animator of the scene held by the store through a session offered as the scene editor
// offers it. A stand-in canvas draws the animator as "scene-node-<id>" with its layer CSS,
// as the scene canvas does.
import { computed, createApp, h, ref, type VNode } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';
import animationWindow from '../../../editor/animation/window/animationWindow.vue';
import { createAnimatorSession, provideAnimatorSession, type AnimatorSession } from '../../../editor/animation/window/animatorSession';
import { useSceneEditStore } from '../../../editor/scene/sceneEditStore';
import { makeNodeIn } from '../../../editor/scene/nodeFactory';
import {
  animatorLayersToCss, buildAnimatorLayers, normalizeAnimatedProperties, type AnimatorClipSet,
} from '../../../editor/animation';

const addedHandlers: string[] = [];
let session: AnimatorSession | null = null;

const Harness = {
  setup() {
    const scene = useSceneEditStore();
    // The window's reported edits, as the scene editor hears them.
    const changes = ref(0);
    const root = scene.sceneRoot;
    const animator = makeNodeIn(root, 'animator', 20, 20);
    animator.w = 80;
    animator.h = 80;
    const box = makeNodeIn(root, 'container', 0, 0);
    box.name = 'Box';
    animator.children.push(box);
    root.children.push(animator);
    const live = root.children[root.children.length - 1];
    session = createAnimatorSession({
      addHandlerFn: (name) => { addedHandlers.push(name); },
      handlerFnExists: (name) => addedHandlers.includes(name),
      changed: () => { changes.value += 1; },
    });
    provideAnimatorSession(session);
    session.edit(live);

    const layers = computed(() => {
      void changes.value;
      const set = normalizeAnimatedProperties(live.props.animatedProperties) as AnimatorClipSet;
      return buildAnimatorLayers(live, set).layers.filter((l) => l.targetNodeId === null);
    });
    const css = computed(() => animatorLayersToCss(live.id, { layers: layers.value }));

    return () => {
      let inner: VNode = h('div', { class: `scene-node-${box.id}`, style: 'position: absolute; inset: 0; background: #4ade80' });
      for (const layer of [...layers.value].reverse()) inner = h('div', { class: layer.layerClass }, [inner]);
      return [
        h(contextMenu),
        h('style', css.value),
        h('div', { id: 'canvas', style: 'position: relative; height: 140px; background: #222' }, [
          h('div', { class: `scene-node-${live.id}`, style: 'position: absolute; left: 20px; top: 20px; width: 80px; height: 80px' }, [inner]),
        ]),
        h('div', { id: 'panel', style: 'flex: 1; min-height: 0; height: 420px' }, [h(animationWindow)]),
        h(dialogModal),
      ];
    };
  },
};

const app = createApp(Harness);
installShell(app);
app.mount('#app');

const animationTest = {
  addedHandlers,
  /** The stored clip set, as the scene document holds it. */
  stored(): AnimatorClipSet {
    const node = session!.node.value!;
    return JSON.parse(JSON.stringify(node.props.animatedProperties)) as AnimatorClipSet;
  },
  animatorId: () => session!.node.value!.id,
  isDirty: () => useSceneEditStore().isDirty,
  /** Deletes the animator's children from the scene, as the tree's Delete does. */
  removeChildren(): void {
    const node = session!.node.value as unknown as { children: unknown[] };
    node.children.splice(0);
  },
};
Object.assign(window, { animationTest });
document.body.dataset.ready = 'true';
