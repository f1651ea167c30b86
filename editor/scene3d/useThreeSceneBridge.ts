// Keeps one three.js object per node of the edited 3D scene in step with the store's tree:
// property changes update the one object concerned, structural changes add, remove or
// re-parent single objects. The maps are page-wide: one viewport is live at a time.
import * as THREE from 'three';
import { toRaw, watch, type WatchStopHandle } from 'vue';
import { applyEnvironment, applyMaterial, applyTransform, buildGeometry } from '../../runtime/managers/kv3dPlayer.js';
import { useScene3dEditStore } from './scene3dEditStore';
import { foldLegacyAmbient } from './legacyAmbient';
import { useModelCache } from './useModelCache';
import { ROOT_ID_3D, type SceneNode3D } from './scene3dTypes';

const SHADOW_MAP_SIZE = 1024;
type Helper = THREE.Object3D & { update?: () => void; dispose?: () => void };

const objectMap = new Map<string, THREE.Object3D>();
const helpersToUpdate = new Set<Helper>();
const helperOf = new Map<string, Helper>();
const nodeWatches = new Map<string, WatchStopHandle>();
const loadGeneration = new Map<string, number>();
/** The tree node each object was built from, so a replaced document is noticed. */
const builtFrom = new Map<string, SceneNode3D>();
let rootGroup: THREE.Group | null = null;
let ambientLight: THREE.AmbientLight | null = null;
let environmentWatch: WatchStopHandle | null = null;
let structuralWatch: WatchStopHandle | null = null;

const serials = new WeakMap<object, number>();
let nextSerial = 1;
function serial(node: SceneNode3D): number {
  const raw = toRaw(node);
  let n = serials.get(raw);
  if (n === undefined) {
    n = nextSerial++;
    serials.set(raw, n);
  }
  return n;
}

const num = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
const str = (value: unknown, fallback: string) => (typeof value === 'string' && value !== '' ? value : fallback);

function isModelCopy(object: THREE.Object3D): boolean {
  return object.userData.kvModelCopy === true;
}

function releaseMeshes(object: THREE.Object3D): void {
  if (isModelCopy(object)) return;
  if ((object as THREE.Mesh).isMesh) {
    const mesh = object as THREE.Mesh;
    mesh.geometry?.dispose();
    for (const material of ([] as THREE.Material[]).concat(mesh.material ?? [])) material.dispose();
  }
  object.children.forEach(releaseMeshes);
}

function createObject(node: SceneNode3D): THREE.Object3D {
  const group = new THREE.Group();
  const p = node.props;
  if (node.type === 'light_point' || node.type === 'light_directional') {
    const light = node.type === 'light_point'
      ? new THREE.PointLight(str(p.color, '#ffffff'), num(p.intensity, 1), num(p.distance, 0), num(p.decay, 2))
      : new THREE.DirectionalLight(str(p.color, '#ffffff'), num(p.intensity, 1));
    light.castShadow = p.castShadow === true;
    light.shadow.mapSize.set(SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    if (light instanceof THREE.DirectionalLight) {
      Object.assign(light.shadow.camera, { left: -15, right: 15, top: 15, bottom: -15, near: 0.5, far: 50 });
      light.shadow.camera.updateProjectionMatrix();
    }
    group.add(light);
  } else if (node.type === 'camera') {
    group.add(new THREE.PerspectiveCamera(num(p.fov, 50), 1, num(p.near, 0.1), num(p.far, 1000)));
  }
  group.name = node.id;
  return group;
}

function lightOf(object: THREE.Object3D): THREE.PointLight | THREE.DirectionalLight | null {
  return (object.children.find((c) => (c as THREE.Light).isLight) as THREE.PointLight | THREE.DirectionalLight | undefined) ?? null;
}

function getCameraFor(id: string): THREE.PerspectiveCamera | null {
  const object = objectMap.get(id);
  return (object?.children.find((c) => (c as THREE.PerspectiveCamera).isPerspectiveCamera) as THREE.PerspectiveCamera | undefined) ?? null;
}

function updateLightOrCamera(node: SceneNode3D, object: THREE.Object3D): void {
  const p = node.props;
  const light = lightOf(object);
  if (light) {
    light.color.set(str(p.color, '#ffffff'));
    light.intensity = num(p.intensity, 1);
    light.castShadow = p.castShadow === true;
    if (light instanceof THREE.PointLight) {
      light.distance = num(p.distance, 0);
      light.decay = num(p.decay, 2);
    }
  }
  const camera = getCameraFor(node.id);
  if (camera) {
    camera.fov = num(p.fov, 50);
    camera.near = num(p.near, 0.1);
    camera.far = num(p.far, 1000);
    camera.updateProjectionMatrix();
  }
}

function syncModel(node: SceneNode3D, group: THREE.Object3D): void {
  for (const copy of group.children.filter(isModelCopy)) group.remove(copy);
  const generation = (loadGeneration.get(node.id) ?? 0) + 1;
  loadGeneration.set(node.id, generation);
  const path = typeof node.props.modelPath === 'string' ? node.props.modelPath : '';
  if (!path) return;
  void useModelCache().loadModel(path).then((copy) => {
    // A result for a replaced object or an older request is stale.
    if (!copy || objectMap.get(node.id) !== group || loadGeneration.get(node.id) !== generation) return;
    copy.userData.kvModelCopy = true;
    copy.traverse((child) => {
      child.castShadow = node.props.castShadow === true;
      child.receiveShadow = node.props.receiveShadow === true;
    });
    group.add(copy);
  });
}

function syncMesh(node: SceneNode3D, group: THREE.Object3D): void {
  const primitive = group.children.find((c) => (c as THREE.Mesh).isMesh && !isModelCopy(c)) as THREE.Mesh | undefined;
  if (node.props.shape === 'model') {
    if (primitive) {
      group.remove(primitive);
      releaseMeshes(primitive);
    }
    syncModel(node, group);
    return;
  }
  for (const copy of group.children.filter(isModelCopy)) group.remove(copy);
  loadGeneration.set(node.id, (loadGeneration.get(node.id) ?? 0) + 1);
  if (primitive) {
    primitive.geometry.dispose();
    primitive.geometry = buildGeometry(node.props);
    const old = primitive.material as THREE.Material;
    applyMaterial(primitive, node.props);
    old.dispose();
  } else {
    const mesh = new THREE.Mesh(buildGeometry(node.props));
    applyMaterial(mesh, node.props);
    group.add(mesh);
  }
}

function addHelper(node: SceneNode3D, object: THREE.Object3D): void {
  if (!rootGroup) return;
  let helper: Helper | null = null;
  const light = lightOf(object);
  if (node.type === 'camera') {
    const camera = getCameraFor(node.id);
    if (camera) helper = new THREE.CameraHelper(camera);
  } else if (light instanceof THREE.PointLight) {
    helper = new THREE.PointLightHelper(light, 0.25);
  } else if (light instanceof THREE.DirectionalLight) {
    helper = new THREE.DirectionalLightHelper(light, 0.5);
  }
  if (!helper) return;
  helper.name = node.id;
  rootGroup.add(helper);
  helpersToUpdate.add(helper);
  helperOf.set(node.id, helper);
}

function buildNode(node: SceneNode3D, parent: THREE.Object3D): void {
  const object = createObject(node);
  applyTransform(object, node);
  parent.add(object);
  objectMap.set(node.id, object);
  builtFrom.set(node.id, toRaw(node));
  if (node.type === 'mesh') syncMesh(node, object);
  addHelper(node, object);
  nodeWatches.set(node.id, watch(
    () => [node.x, node.y, node.z, node.rotationX, node.rotationY, node.rotationZ, node.scaleX, node.scaleY, node.scaleZ, node.visible, JSON.stringify(node.props)],
    () => {
      applyTransform(object, node);
      updateLightOrCamera(node, object);
      if (node.type === 'mesh') syncMesh(node, object);
    },
  ));
}

function buildSubtree(node: SceneNode3D, parent: THREE.Object3D): void {
  buildNode(node, parent);
  const object = objectMap.get(node.id)!;
  for (const child of node.children) buildSubtree(child, object);
}

function removeNode(id: string): void {
  if (id === ROOT_ID_3D) return;
  nodeWatches.get(id)?.();
  nodeWatches.delete(id);
  loadGeneration.delete(id);
  builtFrom.delete(id);
  const helper = helperOf.get(id);
  if (helper) {
    helper.removeFromParent();
    helper.dispose?.();
    helpersToUpdate.delete(helper);
    helperOf.delete(id);
  }
  const object = objectMap.get(id);
  if (object) {
    object.removeFromParent();
    releaseMeshes(object);
  }
  objectMap.delete(id);
}

function removeAllNodes(): void {
  for (const id of [...objectMap.keys()]) removeNode(id);
}

function init(scene: THREE.Scene): void {
  const store = useScene3dEditStore();
  rootGroup = new THREE.Group();
  rootGroup.name = ROOT_ID_3D;
  scene.add(rootGroup);
  objectMap.set(ROOT_ID_3D, rootGroup);
  ambientLight = new THREE.AmbientLight();
  scene.add(ambientLight);
  const light = ambientLight;
  environmentWatch = watch(() => JSON.stringify(store.sceneRoot.props), () => applyEnvironment(scene, light, store.sceneRoot.props), { immediate: true });
}

function rebuildAll(): void {
  const store = useScene3dEditStore();
  // A fold is a change of the scene, which its revision counts.
  foldLegacyAmbient(store.sceneRoot);
  removeAllNodes();
  if (!rootGroup) return;
  rootGroup.clear();
  objectMap.set(ROOT_ID_3D, rootGroup);
  for (const child of store.sceneRoot.children) buildSubtree(child, rootGroup);
}

interface FlatNode { node: SceneNode3D; parentId: string | null }

function flatten(root: SceneNode3D): FlatNode[] {
  const out: FlatNode[] = [{ node: root, parentId: null }];
  const visit = (node: SceneNode3D) => node.children.forEach((child) => {
    out.push({ node: child, parentId: node.id });
    visit(child);
  });
  visit(root);
  return out;
}

function syncStructure(list: FlatNode[]): void {
  if (!rootGroup) return;
  // A document read anew replaces every node object; rebuilding is simpler than matching.
  if (list.some(({ node }) => node.id !== ROOT_ID_3D && builtFrom.has(node.id) && builtFrom.get(node.id) !== toRaw(node))) {
    rebuildAll();
    return;
  }
  const present = new Set(list.map(({ node }) => node.id));
  for (const id of [...objectMap.keys()]) if (!present.has(id)) removeNode(id);
  for (const { node, parentId } of list) {
    if (parentId === null) continue;
    const parentObject = objectMap.get(parentId);
    if (!parentObject) continue;
    const object = objectMap.get(node.id);
    if (!object) buildNode(node, parentObject);
    else if (object.parent !== parentObject) parentObject.add(object);
  }
}

function startStructuralSync(): void {
  const store = useScene3dEditStore();
  structuralWatch?.();
  structuralWatch = watch(
    () => flatten(store.sceneRoot).map(({ node, parentId }) => `${node.id}\u0000${parentId}\u0000${node.type}\u0000${serial(node)}`).join('\u0001'),
    () => syncStructure(flatten(store.sceneRoot)),
  );
}

function disposeAll(): void {
  structuralWatch?.();
  structuralWatch = null;
  environmentWatch?.();
  environmentWatch = null;
  ambientLight?.removeFromParent();
  ambientLight = null;
  removeAllNodes();
  objectMap.clear();
  rootGroup?.removeFromParent();
  rootGroup = null;
}

function resolveNodeId(object: THREE.Object3D | null): string | null {
  for (let current = object; current; current = current.parent) {
    if (objectMap.has(current.name)) return current.name;
  }
  return null;
}

export function useThreeSceneBridge() {
  return {
    objectMap, helpersToUpdate, init, rebuildAll, disposeAll, startStructuralSync, resolveNodeId, getCameraFor,
    clearGltfCache: useModelCache().clearGltfCache,
  };
}
