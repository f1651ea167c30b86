// The structural edits of the scene editor window, on the scene tree itself.
import { duplicateSubtree } from '../duplicateSubtree';
import { findNode, findParent } from '../sceneTree';
import { ROOT_ID, type SceneNode } from '../sceneTypes';

/** A new child's default place: 40 + 20 per child the parent already has, on both axes. */
export function addPosition(parent: SceneNode): number {
  return 40 + 20 * parent.children.length;
}

/** Appends a node made at the parent's next place; null when the parent is unknown. */
export function addChildNode(root: SceneNode, parentId: string | null, make: (x: number, y: number) => SceneNode): SceneNode | null {
  const parent = findNode(root, parentId ?? ROOT_ID);
  if (!parent) return null;
  const at = addPosition(parent);
  const node = make(at, at);
  parent.children.push(node);
  return node;
}

/** Removes a node with its subtree; the root and unknown ids are left alone. */
export function deleteNodeById(root: SceneNode, id: string): boolean {
  if (id === ROOT_ID) return false;
  const parent = findParent(root, id);
  if (!parent) return false;
  parent.children = parent.children.filter((child) => child.id !== id);
  return true;
}

/** Copies a node beside itself (right after it among its siblings); null for the root or an unknown id. */
export function duplicateNodeById(root: SceneNode, id: string): SceneNode | null {
  if (id === ROOT_ID) return null;
  const parent = findParent(root, id);
  const node = parent?.children.find((child) => child.id === id);
  if (!parent || !node) return null;
  const copy = duplicateSubtree(root, node);
  parent.children.splice(parent.children.indexOf(node) + 1, 0, copy);
  return copy;
}

/** Replaces a node in its parent's list by another, at the same place. */
export function replaceNode(root: SceneNode, id: string, replacement: SceneNode): boolean {
  const parent = findParent(root, id);
  if (!parent) return false;
  const at = parent.children.findIndex((child) => child.id === id);
  parent.children.splice(at, 1, replacement);
  return true;
}
