// Where a node dropped on a tree row lands. A node that takes children receives a drop
// "inside" as its new first child; otherwise the node goes among the target's siblings,
// before it, or after it (an "inside" drop on a node that takes none counts as after).
import { fromPx } from '../lengthUnits';
import { acceptsChildren } from '../nodeDefs';
import { resolveNodeRect, type ResolvedRect } from '../nodeRects';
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

/**
 * Moves a node of the tree by the same rule; a drop into its own subtree changes nothing.
 * A node that changes parent keeps its place and size on the canvas: its box is given
 * again in the new parent's space, each length in the unit it had.
 */
export function moveSceneNode(root: SceneNode, draggedId: string, targetId: string, position: DropPosition): { moved: boolean; expandId: string | null } {
  const before = resolveNodeRect(root, draggedId, root.w, root.h);
  const oldParent = findParent(root, draggedId);
  const result = moveTreeNode(root, draggedId, targetId, position, takesChildren);
  const node = findNode(root, draggedId);
  const newParent = findParent(root, draggedId);
  if (result.moved && before && node && newParent && newParent !== oldParent) {
    const parentRect = resolveNodeRect(root, newParent.id, root.w, root.h);
    if (parentRect) keepCanvasBox(node, before, parentRect);
  }
  return result;
}

function keepCanvasBox(node: SceneNode, box: ResolvedRect, parent: ResolvedRect): void {
  node.x = fromPx(box.absX - parent.absX, node.xUnit, parent.w);
  node.y = fromPx(box.absY - parent.absY, node.yUnit, parent.h);
  node.w = fromPx(box.w, node.wUnit, parent.w);
  node.h = fromPx(box.h, node.hUnit, parent.h);
}
