// Moving a node within a tree by drag and drop, shared by the 2D and 3D scene trees.

export type DropPosition = 'before' | 'inside' | 'after';

export interface TreeItem<T> {
  id: string;
  children: T[];
}

/** Where a drop lands on a row: the top 28 % before it, the bottom 28 % after it, else inside. */
export function dropPositionAt(offsetY: number, rowHeight: number): DropPosition {
  const ratio = rowHeight > 0 ? offsetY / rowHeight : 0.5;
  if (ratio < 0.28) return 'before';
  if (ratio > 0.72) return 'after';
  return 'inside';
}

function findWithParent<T extends TreeItem<T>>(node: T, id: string, parent: T | null): { node: T; parent: T | null } | null {
  if (node.id === id) return { node, parent };
  for (const child of node.children) {
    const found = findWithParent(child, id, node);
    if (found) return found;
  }
  return null;
}

function contains<T extends TreeItem<T>>(node: T, id: string): boolean {
  return node.id === id || node.children.some((child) => contains(child, id));
}

/**
 * Moves `draggedId` relative to `targetId`. "inside" on a node that takes children makes
 * the dragged node its first child; otherwise it goes among the target's siblings, before
 * or after it ("inside" on a node that takes none counts as after). A drop onto the node
 * itself or into its own subtree changes nothing. Returns the id of the node to expand, or
 * null when nothing moved.
 */
export function moveTreeNode<T extends TreeItem<T>>(
  root: T,
  draggedId: string,
  targetId: string,
  position: DropPosition,
  takesChildren: (node: T) => boolean,
): { moved: boolean; expandId: string | null } {
  const unchanged = { moved: false, expandId: null };
  const dragged = findWithParent(root, draggedId, null);
  if (!dragged || !dragged.parent || contains(dragged.node, targetId)) return unchanged;
  const target = findWithParent(root, targetId, null);
  if (!target) return unchanged;
  if (position === 'inside' && takesChildren(target.node)) {
    dragged.parent.children.splice(dragged.parent.children.indexOf(dragged.node), 1);
    target.node.children.unshift(dragged.node);
    return { moved: true, expandId: target.node.id };
  }
  if (!target.parent) return unchanged;
  dragged.parent.children.splice(dragged.parent.children.indexOf(dragged.node), 1);
  const siblings = target.parent.children;
  const at = siblings.indexOf(target.node);
  siblings.splice(position === 'before' ? at : at + 1, 0, dragged.node);
  return { moved: true, expandId: null };
}
