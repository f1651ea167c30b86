import type { SceneNode } from './sceneTypes';

/** Depth-first search, the root included. */
export function findNode(root: SceneNode, id: string): SceneNode | null {
  if (root.id === id) return root;
  for (const child of root.children) {
    const found = findNode(child, id);
    if (found) return found;
  }
  return null;
}

/** The node whose children hold the id; null for the root itself or an unknown id. */
export function findParent(root: SceneNode, id: string): SceneNode | null {
  for (const child of root.children) {
    if (child.id === id) return root;
    const found = findParent(child, id);
    if (found) return found;
  }
  return null;
}

export interface FlatNode { id: string; name: string; depth: number }

/** Every node below the root in depth-first order; does not descend into scene instances. */
export function flattenNodes(root: SceneNode): FlatNode[] {
  const out: FlatNode[] = [];
  const walk = (node: SceneNode, depth: number) => {
    for (const child of node.children) {
      out.push({ id: child.id, name: child.name, depth });
      if (child.type !== 'scene') walk(child, depth + 1);
    }
  };
  walk(root, 0);
  return out;
}

/** Visits the node and every descendant, parents before children. */
export function walkTree(node: SceneNode, visit: (node: SceneNode, parent: SceneNode | null) => void, parent: SceneNode | null = null): void {
  visit(node, parent);
  for (const child of node.children) walkTree(child, visit, node);
}

/** Adds the non-empty `scenePath` of every scene node of the tree to the set. */
export function collectSceneRefs(node: SceneNode, refs: Set<string>): Set<string> {
  walkTree(node, (n) => {
    const path = n.props?.scenePath;
    if (n.type === 'scene' && typeof path === 'string' && path !== '') refs.add(path);
  });
  return refs;
}
