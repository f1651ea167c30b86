import { describe, expect, it } from 'vitest';
import type { NodeGroup } from './model';
import { groupCornerPoint, GROUP_CORNERS, OPPOSITE_CORNER, useChapterGroups, type Rect } from './useChapterGroups';

function setUp(groups: NodeGroup[], nodes: Record<string, { x: number; y: number }>) {
  const service = useChapterGroups({
    getGroups: () => groups,
    getNodeRect: (id) => (nodes[id] ? { ...nodes[id], width: 150, height: 60 } : null),
    moveNode: (id, dx, dy) => { nodes[id].x += dx; nodes[id].y += dy; },
  });
  return { service, groups, nodes };
}

function frame(id: string, rect: Rect, nodeIds: string[] = []): NodeGroup {
  return { id, name: id, ...rect, nodeIds };
}

describe('node groups', () => {
  it('names each corner and its opposite', () => {
    const rect = { x: 10, y: 20, width: 30, height: 40 };
    expect(GROUP_CORNERS.map((corner) => [corner, OPPOSITE_CORNER[corner], groupCornerPoint(rect, corner)])).toEqual([
      ['nw', 'se', { x: 10, y: 20 }], ['ne', 'sw', { x: 40, y: 20 }],
      ['sw', 'ne', { x: 10, y: 60 }], ['se', 'nw', { x: 40, y: 60 }],
    ]);
  });

  it.each([
    ['se past the anchor', 'se', -50, 10, { x: -50, y: 0, width: 50, height: 20 }],
    ['se outwards', 'se', 150, 130, { x: 0, y: 0, width: 150, height: 130 }],
    ['nw inwards', 'nw', 90, 95, { x: 80, y: 80, width: 20, height: 20 }],
    ['ne past both axes', 'ne', -30, 200, { x: -30, y: 100, width: 30, height: 100 }],
    ['sw onto the anchor', 'sw', 100, 0, { x: 100, y: 0, width: 20, height: 20 }],
  ] as const)('resizing by the %s corner', (_name, corner, px, py, expected) => {
    const { service, groups } = setUp([frame('g', { x: 0, y: 0, width: 100, height: 100 })], {});
    service.resizeGroup('g', corner, px, py);
    expect(groups[0]).toMatchObject(expected);
  });

  it('takes in the nodes whose centre lies in a new box, edges included', () => {
    const { service, groups } = setUp([], { inside: { x: -25, y: 20 }, edge: { x: 25, y: 70 }, out: { x: 26, y: 20 } });
    const group = service.createGroupFromBox({ x: 5, y: 5, width: 95, height: 95 }, ['inside', 'edge', 'out', 'gone']);
    expect(group).toMatchObject({ name: 'Group Name', nodeIds: ['inside', 'edge'] });
    expect(group.id).toMatch(/^grp-[0-9a-f-]{8}$/);
    expect(groups).toEqual([group]);
  });

  it('moves a frame with its members', () => {
    const { service, groups, nodes } = setUp([frame('g', { x: 0, y: 0, width: 100, height: 100 }, ['a'])], { a: { x: 1, y: 2 }, b: { x: 0, y: 0 } });
    service.moveGroup('g', 10, -5);
    expect(groups[0]).toMatchObject({ x: 10, y: -5 });
    expect(nodes).toEqual({ a: { x: 11, y: -3 }, b: { x: 0, y: 0 } });
  });

  it('reconciles membership with the first frame that holds the centre', () => {
    const { service, groups, nodes } = setUp([
      frame('first', { x: 0, y: 0, width: 300, height: 300 }),
      frame('second', { x: 0, y: 0, width: 300, height: 300 }, ['n']),
      frame('far', { x: 1000, y: 1000, width: 300, height: 300 }),
    ], { n: { x: 10, y: 10 } });
    expect(service.reconcileMembership('n')).toBe(true);
    expect(groups.map((group) => group.nodeIds)).toEqual([['n'], [], []]);
    // Staying in its frame is no change: the editor marks nothing dirty for it.
    expect(service.reconcileMembership('n')).toBe(false);
    nodes.n = { x: 500, y: 500 };
    expect(service.reconcileMembership('n')).toBe(true);
    expect(groups.map((group) => group.nodeIds)).toEqual([[], [], []]);
    expect(service.groupContaining('n')).toBeUndefined();
  });

  it('deletes a frame but not its nodes, and renames one', () => {
    const { service, groups, nodes } = setUp([frame('a', { x: 0, y: 0, width: 50, height: 50 }, ['n']), frame('b', { x: 0, y: 0, width: 50, height: 50 })], { n: { x: 0, y: 0 } });
    service.renameGroup('b', 'Renamed');
    service.deleteGroup('a');
    expect(groups).toEqual([frame('b', { x: 0, y: 0, width: 50, height: 50 })].map((g) => ({ ...g, name: 'Renamed' })));
    expect(nodes.n).toEqual({ x: 0, y: 0 });
  });
});
