// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createApp, nextTick } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { createStorePersistence, flushStorePersistence } from '../shell/storePersistence';
import { setSceneProjectAccess } from '../scene/sceneProjectAccess';
import { memoryProject, type MemoryProject } from '../scene/testing/memoryProject';
import { getFileDefault } from '../project/fileDefaults';
import { useScene3dEditStore } from './scene3dEditStore';
import { parseScene3DFile, serializeScene3DFile } from './scene3dFile';
import { useSceneNodeFactory3D } from './useSceneNodeFactory3D';
import { moveTreeNode } from '../scene/treeDrop';
import { findNode3D } from './scene3dTree';

const PATH = ['assets', 'scenes', 'room.kv3d'];
let project: MemoryProject;

function reloadEditor() {
  // A reload leaves the page, which writes what the stores still hold back.
  flushStorePersistence();
  const pinia = createPinia();
  pinia.use(createStorePersistence());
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
    await nextTick();

    const again = reloadEditor();
    expect(again.holdsScene(PATH)).toBe(true);
    expect(again.sceneRoot.children[0].x).toBe(42);
    expect(again.isDirty).toBe(true);

    project.id = 'project-b';
    expect(reloadEditor().holdsScene(PATH)).toBe(false);
    expect(reloadEditor().saveText(PATH).ok).toBe(false);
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
