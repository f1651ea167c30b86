// The structural edits of the 3D editor over the edited tree: add, delete, duplicate.
import { generateNodeId } from '../scene/sceneIds';
import { findNode3D, findParent3D } from './scene3dTree';
import { ROOT_ID_3D, type SceneNode3D } from './scene3dTypes';

/** Appends `node` to the children of `parentId` (the root when absent or unknown). */
export function addNode3D(root: SceneNode3D, node: SceneNode3D, parentId: string | null): string {
  const parent = (parentId && findNode3D(root, parentId)) || root;
  parent.children.push(node);
  return parent.id;
}

/** Removes a node and its subtree; the root stays. Returns whether anything was removed. */
export function deleteNode3D(root: SceneNode3D, id: string): boolean {
  if (id === ROOT_ID_3D) return false;
  const parent = findParent3D(root, id);
  if (!parent) return false;
  parent.children = parent.children.filter((child) => child.id !== id);
  return true;
}

function copyWithFreshIds(node: SceneNode3D): SceneNode3D {
  const copy = JSON.parse(JSON.stringify(node)) as SceneNode3D;
  const renew = (n: SceneNode3D) => {
    n.id = generateNodeId(n.type);
    n.children.forEach(renew);
  };
  renew(copy);
  return copy;
}

/** Copies a node with fresh ids throughout, 0.5 further along x, just after the original. */
export function duplicateNode3D(root: SceneNode3D, id: string): SceneNode3D | null {
  if (id === ROOT_ID_3D) return null;
  const parent = findParent3D(root, id);
  const original = findNode3D(root, id);
  if (!parent || !original) return null;
  const copy = copyWithFreshIds(original);
  copy.x = original.x + 0.5;
  parent.children.splice(parent.children.findIndex((child) => child.id === id) + 1, 0, copy);
  return copy;
}
