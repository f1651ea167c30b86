import { describe, expect, it } from 'vitest';
import { dropPositionAt, moveTreeNode, type DropPosition } from './treeDrop';

interface N { id: string; kind?: string; children: N[] }
const n = (id: string, children: N[] = [], kind?: string): N => ({ id, kind, children });
const shape = (node: N): string => (node.children.length ? `${node.id}(${node.children.map(shape).join(' ')})` : node.id);
const takes = (node: N) => node.kind !== 'leaf';

function tree(): N {
  return n('root', [n('a', [n('a1'), n('a2')]), n('b'), n('s', [], 'leaf')]);
}

describe('tree drops', () => {
  it.each([
    [0, 'before'], [27, 'before'], [28, 'inside'], [72, 'inside'], [73, 'after'], [100, 'after'],
  ] as const)('an offset of %i of 100 lands %s', (offset, position) => {
    expect(dropPositionAt(offset, 100)).toBe(position);
  });

  it.each<[string, string, DropPosition, string, string | null]>([
    ['b', 'a1', 'before', 'root(a(b a1 a2) s)', null],
    ['b', 'a1', 'after', 'root(a(a1 b a2) s)', null],
    ['b', 'a', 'inside', 'root(a(b a1 a2) s)', 'a'],
    ['b', 'root', 'inside', 'root(b a(a1 a2) s)', 'root'],
    // A node that takes no children receives the drop just after itself.
    ['b', 's', 'inside', 'root(a(a1 a2) s b)', null],
    ['a2', 'b', 'after', 'root(a(a1) b a2 s)', null],
  ])('moves %s to %s %s', (dragged, target, position, after, expandId) => {
    const root = tree();
    expect(moveTreeNode(root, dragged, target, position, takes)).toEqual({ moved: true, expandId });
    expect(shape(root)).toBe(after);
  });

  it.each([['a', 'a'], ['a', 'a1'], ['a', 'a2'], ['root', 'b'], ['missing', 'b']])('leaves the tree alone when %s is dropped on %s', (dragged, target) => {
    const root = tree();
    expect(moveTreeNode(root, dragged, target, 'inside', takes).moved).toBe(false);
    expect(shape(root)).toBe('root(a(a1 a2) b s)');
  });
});
