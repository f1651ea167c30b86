import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { nextTick } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import * as THREE from 'three';
import { setSceneProjectAccess } from '../scene/sceneProjectAccess';
import { memoryProject } from '../scene/testing/memoryProject';
import { useScene3dEditStore } from './scene3dEditStore';
import { useThreeSceneBridge } from './useThreeSceneBridge';
import { setModelLoader } from './useModelCache';
import { foldLegacyAmbient } from './legacyAmbient';
import { createNode3D } from './useSceneNodeFactory3D';
import { createScene3DRoot } from './scene3dFile';
import { findNode3D } from './scene3dTree';

function gate() {
  let open: () => void = () => {};
  const opened = new Promise<void>((resolve) => { open = resolve; });
  return { opened, open: () => open() };
}

let scene: THREE.Scene;
let bridge: ReturnType<typeof useThreeSceneBridge>;
let store: ReturnType<typeof useScene3dEditStore>;

beforeEach(() => {
  setActivePinia(createPinia());
  setSceneProjectAccess(memoryProject({ 'assets/models/a.glb': true }));
  store = useScene3dEditStore();
  scene = new THREE.Scene();
  bridge = useThreeSceneBridge();
  bridge.clearGltfCache();
  bridge.init(scene);
});
afterEach(() => {
  bridge.disposeAll();
  setModelLoader(null);
  setSceneProjectAccess(null);
});

const flush = async () => { await nextTick(); await new Promise((r) => setTimeout(r, 0)); };

describe('folding legacy ambient lights', () => {
  it('moves the last ambient node met onto the root and removes them all', () => {
    const root = createScene3DRoot();
    const group = createNode3D('group', 'g');
    group.children.push({ ...createNode3D('group', 'inner'), type: 'light_ambient', props: { color: '#00ff00', intensity: 3 } });
    root.children.push(group, { ...createNode3D('group', 'a'), type: 'light_ambient', props: { color: '#ff0000' } });
    expect(foldLegacyAmbient(root)).toBe(true);
    expect(root.children.map((n) => n.name)).toEqual(['g']);
    expect(group.children).toEqual([]);
    // The root's own children come first, then the group's: the nested one wins.
    expect(root.props).toMatchObject({ ambientColor: '#00ff00', ambientIntensity: 3 });
    expect(foldLegacyAmbient(root)).toBe(false);
  });

  it('is folded by a full rebuild, which marks the document dirty', async () => {
    store.sceneRoot.children.push({ ...createNode3D('group', 'amb'), type: 'light_ambient', props: { color: '#ff0000' } });
    await store.markSavedWhenCounted();
    bridge.rebuildAll();
    await nextTick();
    expect(store.sceneRoot.children).toEqual([]);
    expect(store.sceneRoot.props.ambientColor).toBe('#ff0000');
    expect(store.isDirty).toBe(true);
  });
});

describe('the scene bridge', () => {
  it('follows additions, moves, removals and a document read anew', async () => {
    bridge.rebuildAll();
    bridge.startStructuralSync();
    const group = createNode3D('group', 'g');
    const light = createNode3D('light_point', 'l');
    store.sceneRoot.children.push(group, light);
    await flush();
    expect(bridge.objectMap.get(light.id)?.parent?.name).toBe('__root__');
    const helper = [...bridge.helpersToUpdate][0];
    expect(helper.name).toBe(light.id);

    const moved = store.sceneRoot.children.splice(1, 1)[0];
    findNode3D(store.sceneRoot, group.id)!.children.push(moved);
    await flush();
    const lightObject = bridge.objectMap.get(light.id)!;
    expect(lightObject.parent).toBe(bridge.objectMap.get(group.id));

    findNode3D(store.sceneRoot, group.id)!.children.splice(0, 1);
    await flush();
    expect(bridge.objectMap.has(light.id)).toBe(false);
    expect(bridge.helpersToUpdate.size).toBe(0);

    store.load(['assets/a.kv3d'], { text: JSON.stringify({ root: { ...createScene3DRoot(), children: [{ ...group, x: 7 }] } }) });
    await flush();
    expect(bridge.objectMap.get(group.id)!.position.x).toBe(7);
  });

  it('applies property changes to the one object, rotations in radians', async () => {
    const mesh = createNode3D('mesh', 'm');
    store.sceneRoot.children.push(mesh);
    bridge.rebuildAll();
    const live = findNode3D(store.sceneRoot, mesh.id)!;
    live.rotationY = 90;
    live.props.shape = 'sphere';
    await flush();
    const object = bridge.objectMap.get(mesh.id)!;
    expect(object.rotation.y).toBeCloseTo(Math.PI / 2);
    expect((object.children[0] as THREE.Mesh).geometry).toBeInstanceOf(THREE.SphereGeometry);
    expect(bridge.resolveNodeId(object.children[0])).toBe(mesh.id);
  });

  it('never shows a model whose load was overtaken by a switch back to a primitive', async () => {
    const load = gate();
    const model = new THREE.Group();
    model.add(new THREE.Mesh(new THREE.BoxGeometry()));
    setModelLoader({ loadAsync: async () => { await load.opened; return { scene: model }; } });
    const mesh = createNode3D('mesh', 'm');
    mesh.props.shape = 'sphere';
    store.sceneRoot.children.push(mesh);
    bridge.rebuildAll();
    const live = findNode3D(store.sceneRoot, mesh.id)!;
    live.props.modelPath = 'assets/models/a.glb';
    live.props.shape = 'model';
    await flush();
    const group = bridge.objectMap.get(mesh.id)!;
    expect(group.children).toEqual([]);
    live.props.shape = 'cube';
    await flush();
    load.open();
    await flush();
    expect(group.children.map((c) => c.userData.kvModelCopy === true)).toEqual([false]);

    live.props.shape = 'model';
    await flush();
    await flush();
    expect(group.children.filter((c) => c.userData.kvModelCopy === true)).toHaveLength(1);
  });
});
