import { afterEach, beforeEach, expect, it } from 'vitest';
import { createPinia, setActivePinia } from 'pinia';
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

it('drops an edited scene when its project unloads, so reopening the project reads the file', () => {
  const store = useSceneEditStore();
  const path = ['assets', 'scenes', 'Menu.kvsc'];
  store.beginLoad();
  store.finishLoad(path, { text: JSON.stringify({ version: 1, root: { id: '__root__', type: 'container', children: [] } }) });
  store.sceneRoot.children.push({ ...store.sceneRoot, id: 'edit', children: [] });
  store.isDirty = true;
  dropSceneOnProjectUnload();
  notifyProjectUnloaded();
  expect(store.holdsScene(path)).toBe(false);
  expect(store.isDirty).toBe(false);
  expect(store.sceneRoot.children).toEqual([]);
});
