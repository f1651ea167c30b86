import { afterEach, beforeEach, expect, it } from 'vitest';
import { createPinia, setActivePinia } from 'pinia';
import { nextTick } from 'vue';
import { notifyProjectUnloaded } from '../../project/store';
import { useSceneEditStore } from '../sceneEditStore';
import { setSceneProjectAccess } from '../sceneProjectAccess';
import { memoryProject } from '../testing/memoryProject';
import { dropSceneOnProjectUnload } from './sceneSessionHooks';

beforeEach(() => {
  setActivePinia(createPinia());
  setSceneProjectAccess(memoryProject({}, 'project-a'));
});
afterEach(() => setSceneProjectAccess(null));

it('drops an edited scene when its project unloads, so reopening the project reads the file', async () => {
  const store = useSceneEditStore();
  const path = ['assets', 'scenes', 'Menu.kvsc'];
  store.beginLoad();
  store.finishLoad(path, { text: JSON.stringify({ version: 1, root: { id: '__root__', type: 'container', children: [] } }) });
  await store.markSavedWhenCounted();
  store.sceneRoot.children.push({ ...store.sceneRoot, id: 'edit', children: [] });
  await nextTick();
  expect(store.isDirty).toBe(true);
  dropSceneOnProjectUnload();
  notifyProjectUnloaded();
  await nextTick();
  expect(store.holdsScene(path)).toBe(false);
  expect(store.isDirty).toBe(false);
  expect(store.sceneRoot.children).toEqual([]);
});
