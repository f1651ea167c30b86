// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createApp, nextTick } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { createStorePersistence, flushStorePersistence } from '../shell/storePersistence';
import { readKeptDraft } from '../shell/draftStorage';
import { setSceneProjectAccess } from '../scene/sceneProjectAccess';
import { memoryProject, type MemoryProject } from '../scene/testing/memoryProject';
import { getFileDefault } from '../project/fileDefaults';
import { useScene3dEditStore } from './scene3dEditStore';
import { parseScene3DFile, serializeScene3DFile } from './scene3dFile';
import { useSceneNodeFactory3D } from './useSceneNodeFactory3D';
import { moveTreeNode } from '../scene/treeDrop';
import { findNode3D } from './scene3dTree';
import { createScene3DRoot } from './scene3dFile';
import type { SceneNode3D } from './scene3dTypes';
import { countingStorage } from '../../tests/support/countingStorage';
import { keepDraftAsOneEntry } from '../../tests/support/oneEntryDraft';

const PATH = ['assets', 'scenes', 'room.kv3d'];
let project: MemoryProject;

function reloadEditor(storage?: () => Storage) {
  // A reload leaves the page, which writes what the stores still hold back.
  flushStorePersistence();
  const pinia = createPinia();
  pinia.use(createStorePersistence(storage));
  createApp({}).use(pinia);
  setActivePinia(pinia);
  return useScene3dEditStore();
}

beforeEach(() => {
  // A store of the last test may still hold a write back; it lands before the slate is wiped.
  flushStorePersistence();
  localStorage.clear();
  project = memoryProject({}, 'project-a');
  setSceneProjectAccess(project);
});
afterEach(() => setSceneProjectAccess(null));

/** The text of a 3D scene file whose root holds `children`. */
function fileWith(children: SceneNode3D[]): string {
  return serializeScene3DFile({ version: 1, name: 'Room', description: '', root: { ...createScene3DRoot(), children } });
}

function node3D(id: string, children: SceneNode3D[] = []): SceneNode3D {
  return { ...createScene3DRoot(), id, name: id, props: { color: '#808080' }, children };
}

const plain = (value: unknown): unknown => JSON.parse(JSON.stringify(value));

describe('3D scene files', () => {
  it('reads the new-file text and writes it back with its keys in order', () => {
    const text = getFileDefault('scene.kv3d')!;
    const parsed = parseScene3DFile(text);
    expect(parsed.ok).toBe(true);
    if (!parsed.ok) return;
    expect(serializeScene3DFile(parsed.file)).toBe(text.trimEnd());
    expect(Object.keys(JSON.parse(text))).toEqual(['version', 'name', 'description', 'root']);
    expect(parsed.file.root.children[0]).toMatchObject({ id: 'lgh-directional0000', type: 'light_directional', x: 3, y: 5, z: 2 });
  });

  it('writes a node with the file key order whatever order the object had', () => {
    const parsed = parseScene3DFile(JSON.stringify({ root: { children: [], props: {}, type: 'group', id: '__root__', z: 2, name: 'S' } }));
    if (!parsed.ok) throw new Error(parsed.error);
    const written = JSON.parse(serializeScene3DFile(parsed.file));
    expect(Object.keys(written.root)).toEqual(['id', 'name', 'type', 'visible', 'x', 'y', 'z', 'rotationX', 'rotationY', 'rotationZ', 'scaleX', 'scaleY', 'scaleZ', 'props', 'children']);
    expect(written.root.props).toMatchObject({ clearFlag: 'solid', fogFar: 50 });
  });

  it.each(['nope', '[]', '{"root": 3}', '{"root": {"id": "__root__", "type": "group", "children": [{"id": 1}]}}'])('refuses %s', (text) => {
    expect(parseScene3DFile(text).ok).toBe(false);
  });
});

describe('the 3D scene store and factory', () => {
  it('names new nodes uniquely and gives both light kinds the lig prefix', () => {
    const store = reloadEditor();
    const { makeNode3D } = useSceneNodeFactory3D();
    const first = makeNode3D('light_point');
    store.sceneRoot.children.push(first);
    const second = makeNode3D('light_point');
    expect([first.name, second.name]).toEqual(['light_point', 'light_point 1']);
    expect(first.id).toMatch(/^lig-.{13}$/);
    expect(makeNode3D('light_directional').id.startsWith('lig-')).toBe(true);
    expect(Object.keys(first)).toEqual(['id', 'name', 'type', 'visible', 'x', 'y', 'z', 'rotationX', 'rotationY', 'rotationZ', 'scaleX', 'scaleY', 'scaleZ', 'props', 'children']);
  });

  it('keeps every geometry prop when a mesh changes shape and back', () => {
    reloadEditor();
    const mesh = useSceneNodeFactory3D().makeNode3D('mesh');
    mesh.props.width = 3;
    mesh.props.shape = 'sphere';
    mesh.props.shape = 'cube';
    expect(mesh.props).toMatchObject({ width: 3, height: 1, depth: 1, radius: 0.5 });
  });

  it('restores unsaved edits after a reload only into the same file of the same project', async () => {
    const store = reloadEditor();
    store.load(PATH, { text: getFileDefault('scene.kv3d')! });
    await store.markSavedWhenCounted();
    store.sceneRoot.children[0].x = 42;
    store.sceneRoot.children.push(node3D('grp-1', [node3D('msh-1'), node3D('msh-2')]));
    await nextTick();
    store.sceneRoot.children[1].children[1].props.color = '#ff0000';
    store.sceneRoot.children[1].children.shift();
    await nextTick();
    const edited = plain(store.sceneRoot);

    const again = reloadEditor();
    expect(again.holdsScene(PATH)).toBe(true);
    expect(again.sceneRoot.children[0].x).toBe(42);
    expect(again.sceneRoot).toEqual(edited);
    expect(again.isDirty).toBe(true);

    project.id = 'project-b';
    expect(reloadEditor().holdsScene(PATH)).toBe(false);
    expect(reloadEditor().saveText(PATH).ok).toBe(false);
  });

  it('reads back a draft kept as one entry, the tree inside it, as drafts were kept before, and keeps it per node after', async () => {
    const first = reloadEditor();
    first.load(PATH, { text: fileWith([node3D('grp-1', [node3D('msh-1')])]) });
    await first.markSavedWhenCounted();
    first.sceneRoot.children[0].children[0].props.color = '#00ff00';
    await nextTick();
    flushStorePersistence();
    keepDraftAsOneEntry(localStorage, 'scene3dEdit');

    const second = reloadEditor();
    expect(second.holdsScene(PATH)).toBe(true);
    expect(second.isDirty).toBe(true);
    expect(second.sceneRoot.children[0].children[0].props.color).toBe('#00ff00');
    await nextTick();
    second.sceneRoot.children[0].children[0].z = 3;
    await nextTick();
    flushStorePersistence();
    expect(JSON.parse(localStorage.getItem('scene3dEdit.draft') ?? '{}')).not.toHaveProperty('sceneRoot');
    expect(Object.keys(localStorage).filter((key) => key.startsWith('scene3dEdit.draft/sceneRoot'))).toHaveLength(3);
    expect(readKeptDraft(localStorage, 'scene3dEdit')?.members?.sceneRoot).toEqual(plain(second.sceneRoot));
  });

  it('writes about as much for one edit of a node in a 3D scene of 3,000 nodes as in one of 100', async () => {
    const writtenByOneEdit = async (count: number) => {
      flushStorePersistence();
      localStorage.clear();
      const counted = countingStorage(localStorage);
      const store = reloadEditor(() => counted.storage);
      // Groups of ten below the root, as a large scene has them.
      const groups = Array.from({ length: count / 10 }, (_, group) => node3D(`grp-${group}`,
        Array.from({ length: 9 }, (_, index) => node3D(`msh-${group}-${index}`))));
      store.load(PATH, { text: fileWith(groups) });
      await store.markSavedWhenCounted();
      flushStorePersistence();
      counted.restart();
      store.sceneRoot.children[groups.length >> 1].children[4].x += 1;
      await nextTick();
      flushStorePersistence();
      expect(readKeptDraft(localStorage, 'scene3dEdit')?.members?.sceneRoot).toEqual(plain(store.sceneRoot));
      return counted.written();
    };
    const small = await writtenByOneEdit(100);
    const large = await writtenByOneEdit(3000);
    expect(small).toBeGreaterThan(0);
    expect(large).toBeLessThanOrEqual(small * 2);
  });

  it('keeps an unreadable file read-only', () => {
    const store = reloadEditor();
    expect(store.load(PATH, { text: '{broken' }).ok).toBe(false);
    expect(store.holdsScene(PATH)).toBe(false);
    expect(store.saveText(PATH).ok).toBe(false);
  });

  it('moves a mesh inside a camera as its first child and refuses a drop into the own subtree', () => {
    const store = reloadEditor();
    const { makeNode3D } = useSceneNodeFactory3D();
    const group = makeNode3D('group');
    const child = makeNode3D('group');
    group.children.push(child);
    const camera = makeNode3D('camera');
    const mesh = makeNode3D('mesh');
    store.sceneRoot.children.push(group, camera, mesh);
    expect(moveTreeNode(store.sceneRoot, group.id, child.id, 'inside', () => true).moved).toBe(false);
    expect(moveTreeNode(store.sceneRoot, mesh.id, camera.id, 'inside', () => true)).toEqual({ moved: true, expandId: camera.id });
    expect(findNode3D(store.sceneRoot, camera.id)!.children[0].id).toBe(mesh.id);
  });
});
