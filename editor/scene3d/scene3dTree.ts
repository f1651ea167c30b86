import type { SceneNode3D } from './scene3dTypes';

/** Depth-first search, the root included. */
export function findNode3D(root: SceneNode3D, id: string): SceneNode3D | null {
  if (root.id === id) return root;
  for (const child of root.children) {
    const found = findNode3D(child, id);
    if (found) return found;
  }
  return null;
}

export function findParent3D(root: SceneNode3D, id: string): SceneNode3D | null {
  for (const child of root.children) {
    if (child.id === id) return root;
    const found = findParent3D(child, id);
    if (found) return found;
  }
  return null;
}

export function walk3D(root: SceneNode3D, visit: (node: SceneNode3D) => void): void {
  visit(root);
  for (const child of root.children) walk3D(child, visit);
}
