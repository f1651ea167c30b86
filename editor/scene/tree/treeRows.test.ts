import { describe, expect, it } from 'vitest';
import { flattenTreeRows, rowsInView, type TreeRowNode } from './treeRows';

const node = (id: string, children: TreeRowNode[] = []): TreeRowNode => ({ id, name: id, type: 'text', visible: true, children });

describe('the tree as rows', () => {
  const nodes = [node('a', [node('a1', [node('a1x')]), node('a2')]), node('b'), node('c', [node('c1')])];

  it.each<[string, string[], string[]]>([
    ['nothing expanded', [], ['a:0', 'b:0', 'c:0']],
    ['one container open', ['a'], ['a:0', 'a1:1', 'a2:1', 'b:0', 'c:0']],
    ['a grandchild under an open child', ['a', 'a1'], ['a:0', 'a1:1', 'a1x:2', 'a2:1', 'b:0', 'c:0']],
    ['an open child under a closed parent stays hidden', ['a1', 'c'], ['a:0', 'b:0', 'c:0', 'c1:1']],
    ['an expanded id without children adds nothing', ['b'], ['a:0', 'b:0', 'c:0']],
  ])('follow the expansion: %s', (_what, open, expected) => {
    expect(flattenTreeRows(nodes, new Set(open)).map((row) => `${row.node.id}:${row.depth}`)).toEqual(expected);
  });

  it.each<[string, [number, number, number, number, number], { start: number; end: number }]>([
    ['the top of a long list', [0, 240, 3000, 24, 2], { start: 0, end: 12 }],
    ['scrolled into the middle', [2400, 240, 3000, 24, 2], { start: 98, end: 112 }],
    ['between two rows', [2410, 240, 3000, 24, 0], { start: 100, end: 111 }],
    ['the bottom, clamped to the count', [71_800, 240, 3000, 24, 2], { start: 2989, end: 3000 }],
    ['scrolled past the end', [90_000, 240, 3000, 24, 2], { start: 3000, end: 3000 }],
    ['a list shorter than the view', [0, 240, 4, 24, 2], { start: 0, end: 4 }],
    ['above the top (the root row)', [-24, 240, 3000, 24, 0], { start: 0, end: 10 }],
    ['no height yet', [0, 0, 3000, 24, 2], { start: 0, end: 2 }],
  ])('the rows in view: %s', (_what, [scrollTop, height, count, rowHeight, overscan], expected) => {
    expect(rowsInView(scrollTop, height, count, rowHeight, overscan)).toEqual(expected);
  });
});
