// The group frames of a node graph, independent of what the nodes are: the chapter graph
// and the script graph both hand in their own groups and node boxes.
import type { NodeGroup } from './model';

export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export type GroupCorner = 'nw' | 'ne' | 'sw' | 'se';
export const GROUP_CORNERS: readonly GroupCorner[] = ['nw', 'ne', 'sw', 'se'];
export const OPPOSITE_CORNER: Readonly<Record<GroupCorner, GroupCorner>> = { nw: 'se', ne: 'sw', sw: 'ne', se: 'nw' };
export const MIN_GROUP_SIZE = 20;
export const NEW_GROUP_NAME = 'Group Name';

export function groupCornerPoint(rect: Rect, corner: GroupCorner): { x: number; y: number } {
  return {
    x: corner === 'nw' || corner === 'sw' ? rect.x : rect.x + rect.width,
    y: corner === 'nw' || corner === 'ne' ? rect.y : rect.y + rect.height,
  };
}

function containsCentre(frame: Rect, box: Rect): boolean {
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  return cx >= frame.x && cx <= frame.x + frame.width && cy >= frame.y && cy <= frame.y + frame.height;
}

export interface ChapterGroupSource {
  /** The live list of groups; the service changes it in place. */
  getGroups(): NodeGroup[];
  getNodeRect(nodeId: string): Rect | null;
  moveNode(nodeId: string, dx: number, dy: number): void;
}

export function useChapterGroups(source: ChapterGroupSource) {
  const find = (id: string) => source.getGroups().find((group) => group.id === id);

  function groupContaining(nodeId: string): NodeGroup | undefined {
    return source.getGroups().find((group) => group.nodeIds.includes(nodeId));
  }

  function createGroupFromBox(box: Rect, candidateIds: readonly string[]): NodeGroup {
    const group: NodeGroup = {
      id: `grp-${crypto.randomUUID().slice(0, 8)}`,
      name: NEW_GROUP_NAME,
      x: box.x, y: box.y, width: box.width, height: box.height,
      nodeIds: candidateIds.filter((id) => {
        const rect = source.getNodeRect(id);
        return rect !== null && containsCentre(box, rect);
      }),
    };
    source.getGroups().push(group);
    return group;
  }

  function renameGroup(id: string, name: string): void {
    const group = find(id);
    if (group) group.name = name;
  }

  /** Removes the frame only; its nodes stay where they are. */
  function deleteGroup(id: string): void {
    const groups = source.getGroups();
    const index = groups.findIndex((group) => group.id === id);
    if (index >= 0) groups.splice(index, 1);
  }

  function moveGroup(id: string, dx: number, dy: number): void {
    const group = find(id);
    if (!group) return;
    group.x += dx;
    group.y += dy;
    for (const nodeId of group.nodeIds) source.moveNode(nodeId, dx, dy);
  }

  /** Drags a corner to (px, py) about the fixed opposite corner; past it the frame flips. */
  function resizeGroup(id: string, corner: GroupCorner, px: number, py: number): void {
    const group = find(id);
    if (!group) return;
    const anchor = groupCornerPoint(group, OPPOSITE_CORNER[corner]);
    const dx = px - anchor.x;
    const dy = py - anchor.y;
    group.width = Math.max(MIN_GROUP_SIZE, Math.abs(dx));
    group.height = Math.max(MIN_GROUP_SIZE, Math.abs(dy));
    group.x = dx >= 0 ? anchor.x : anchor.x - group.width;
    group.y = dy >= 0 ? anchor.y : anchor.y - group.height;
  }

  /** Makes the node a member of the first frame that holds its centre, or of none; true when that moved it. */
  function reconcileMembership(nodeId: string): boolean {
    const rect = source.getNodeRect(nodeId);
    if (!rect) return false;
    const target = source.getGroups().find((group) => containsCentre(group, rect));
    const current = groupContaining(nodeId);
    if (target === current) return false;
    if (current) current.nodeIds = current.nodeIds.filter((id) => id !== nodeId);
    if (target) target.nodeIds.push(nodeId);
    return true;
  }

  return { groupContaining, createGroupFromBox, renameGroup, deleteGroup, moveGroup, resizeGroup, reconcileMembership };
}
