// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, it } from 'vitest';
import { createApp, nextTick, type App } from 'vue';
import { createPinia, setActivePinia, type Pinia } from 'pinia';
import { offeredAnimatorSession, type AnimatorSession } from '../../animation/window/animatorSession';
import { makeNodeIn } from '../nodeFactory';
import { useSceneEditStore } from '../sceneEditStore';
import { setSceneProjectAccess } from '../sceneProjectAccess';
import { memoryProject } from '../testing/memoryProject';
import { i18n } from '../../shell/i18n';
import { useSceneAnimatorSession } from './useSceneAnimatorSession';
import { useSceneCommands } from './useSceneCommands';

beforeEach(() => setSceneProjectAccess(memoryProject()));
afterEach(() => setSceneProjectAccess(null));

/** Mounts a window that runs `setup`, over `pinia` and the editor's texts. */
function mountWindow(pinia: Pinia, setup: () => void): App {
  const app = createApp({ setup() { setup(); return () => null; } });
  app.use(pinia).use(i18n);
  app.mount(document.createElement('div'));
  return app;
}

it('hands the selected animator to the animation window and takes the window\'s edits as changes of the scene', async () => {
  const pinia = createPinia();
  setActivePinia(pinia);
  const store = useSceneEditStore();
  store.beginLoad();
  store.finishLoad(['assets', 'scenes', 'Menu.kvsc'], { text: JSON.stringify({ version: 1, root: { id: '__root__', type: 'container', children: [] } }) });
  const animator = makeNodeIn(store.sceneRoot, 'animator');
  const label = makeNodeIn(store.sceneRoot, 'text');
  store.sceneRoot.children.push(animator, label);
  await store.markSavedWhenCounted();

  let session: AnimatorSession | null = null;
  const app = mountWindow(pinia, () => { session = useSceneAnimatorSession(); });
  expect(offeredAnimatorSession().value).toBe(session);
  const shown = () => session!.node.value?.id ?? null;

  store.selectedId = animator.id;
  await nextTick();
  expect(shown()).toBe(animator.id);
  // The window edits the scene's own node.
  expect(session!.node.value).toBe(store.sceneRoot.children[0]);
  session!.node.value!.props.loop = true;
  session!.changed();
  await nextTick();
  expect(store.isDirty).toBe(true);

  store.selectedId = label.id;
  await nextTick();
  expect(shown()).toBeNull();

  // Reading the scene anew leaves the window nothing to edit, whatever the selection did.
  store.selectedId = animator.id;
  await nextTick();
  store.beginLoad();
  store.selectedId = animator.id;
  await nextTick();
  expect(shown()).toBeNull();

  app.unmount();
  expect(offeredAnimatorSession().value).toBeNull();
});

it('takes the animator away from the animation window when the animator is deleted', async () => {
  const pinia = createPinia();
  setActivePinia(pinia);
  const store = useSceneEditStore();
  const animator = makeNodeIn(store.sceneRoot, 'animator');
  const label = makeNodeIn(store.sceneRoot, 'text');
  store.sceneRoot.children.push(animator, label);
  let session: AnimatorSession | null = null;
  let commands: ReturnType<typeof useSceneCommands> | null = null;
  const app = mountWindow(pinia, () => {
    session = useSceneAnimatorSession();
    commands = useSceneCommands({ path: () => ['assets', 'scenes', 'Menu.kvsc'], animator: session });
  });
  // "Edit Animation" hands the node over whatever else is selected.
  store.selectedId = label.id;
  await nextTick();
  session!.edit(store.sceneRoot.children[0]);
  commands!.deleteById(animator.id);
  await nextTick();
  expect(store.selectedId).toBe(label.id);
  expect(session!.node.value).toBeNull();
  app.unmount();
});
