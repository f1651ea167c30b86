import { generateNodeId } from '../scene/sceneIds';
import { defaultProps3D } from './nodeDefs3D';
import { walk3D } from './scene3dTree';
import type { SceneNode3D } from './scene3dTypes';
import { useScene3dEditStore } from './scene3dEditStore';

/** `base`, or `base` and the smallest whole number from 1 that no node of `root` is named. */
export function uniqueName3D(root: SceneNode3D, base: string): string {
  const taken = new Set<string>();
  walk3D(root, (node) => taken.add(node.name));
  if (!taken.has(base)) return base;
  for (let i = 1; ; i++) if (!taken.has(`${base} ${i}`)) return `${base} ${i}`;
}

/** A new node of the kind: visible, unrotated, unscaled, with the kind's default props. */
export function createNode3D(type: string, name: string, x = 0, y = 0, z = 0): SceneNode3D {
  return {
    id: generateNodeId(type), name, type, visible: true,
    x, y, z, rotationX: 0, rotationY: 0, rotationZ: 0, scaleX: 1, scaleY: 1, scaleZ: 1,
    props: defaultProps3D(type), children: [],
  };
}

/** The node factory over the edited 3D scene. */
export function useSceneNodeFactory3D() {
  const store = useScene3dEditStore();
  const getUniqueName3D = (base: string) => uniqueName3D(store.sceneRoot, base);
  const makeNode3D = (type: string, x = 0, y = 0, z = 0) => createNode3D(type, getUniqueName3D(type), x, y, z);
  return { getUniqueName3D, makeNode3D };
}
