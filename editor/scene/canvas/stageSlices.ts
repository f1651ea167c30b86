// Which part of a scene's tree the stage draws while it fills in. A slice is counted in nodes
// drawn, not in top-level items: a scene held in a few containers would otherwise be made in
// one frame. Nodes are taken as they are drawn, a node before its children and its children in
// order; a scene instance's own content comes from its file and is not counted here.
import type { InjectionKey } from 'vue';
import type { SceneNode } from '../sceneTypes';

export interface DrawnTree {
  /** How many of the top-level nodes are drawn. */
  top: number;
  /** For each drawn node whose children are not all drawn, how many of them are. */
  partial: Map<string, number>;
}

/** Tells every node on the stage how many of its children to draw; a node it does not name draws them all. */
export const DRAWN_CHILD_COUNTS: InjectionKey<ReadonlyMap<string, number>> = Symbol('drawnChildCounts');

const drawnChildrenOf = (node: SceneNode): readonly SceneNode[] => (node.type === 'scene' ? [] : node.children);

/** The number of nodes the stage draws for these top-level nodes and all below them. */
export function countDrawnNodes(nodes: readonly SceneNode[]): number {
  let count = 0;
  const pending = [...nodes];
  while (pending.length > 0) {
    const node = pending.pop() as SceneNode;
    count++;
    for (const child of drawnChildrenOf(node)) pending.push(child);
  }
  return count;
}

/** The first `budget` nodes of the tree in drawing order. */
export function drawnTree(nodes: readonly SceneNode[], budget: number): DrawnTree {
  const partial = new Map<string, number>();
  let left = budget;
  // Draws up to `left` of these siblings and what is below them; how many of them it drew.
  function take(siblings: readonly SceneNode[]): number {
    let taken = 0;
    for (const node of siblings) {
      if (left <= 0) break;
      left--;
      taken++;
      const children = drawnChildrenOf(node);
      if (children.length === 0) continue;
      const drawn = take(children);
      if (drawn < children.length) partial.set(node.id, drawn);
    }
    return taken;
  }
  return { top: take(nodes), partial };
}
