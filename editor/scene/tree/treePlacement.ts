// Where a node dropped on a tree row lands. A node that takes children receives a drop
// "inside" as its new first child; otherwise the node goes among the target's siblings,
// before it, or after it (an "inside" drop on a node that takes none counts as after).
import { acceptsChildren } from '../nodeDefs';
import { findNode, findParent } from '../sceneTree';
import type { SceneNode } from '../sceneTypes';
import { moveTreeNode, type DropPosition } from '../treeDrop';

const takesChildren = (node: SceneNode) => acceptsChildren(node.type);

/** Places a node that is not yet in the tree; returns the id to expand, or null. False when the target is gone. */
export function placeNewNode(root: SceneNode, node: SceneNode, targetId: string, position: DropPosition): { placed: boolean; expandId: string | null } {
  const target = findNode(root, targetId);
  if (!target) return { placed: false, expandId: null };
  if (position === 'inside' && takesChildren(target)) {
    target.children.unshift(node);
    return { placed: true, expandId: target.id };
  }
  const parent = findParent(root, targetId);
  // The root takes every drop inside, so only an unknown target ends up here without a parent.
  if (!parent) return { placed: false, expandId: null };
  const at = parent.children.indexOf(target);
  parent.children.splice(position === 'before' ? at : at + 1, 0, node);
  return { placed: true, expandId: null };
}

/** Moves a node of the tree by the same rule; a drop into its own subtree changes nothing. */
export function moveSceneNode(root: SceneNode, draggedId: string, targetId: string, position: DropPosition): { moved: boolean; expandId: string | null } {
  return moveTreeNode(root, draggedId, targetId, position, takesChildren);
}
