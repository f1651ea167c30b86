import { describe, expect, it } from 'vitest';
import { runKey } from '../../shell/commandTable';
import { TREE_KEYS, type TreeKeyContext, type TreeKeyRow } from './treeKeys';

// Root; a (open) with a1 (closed, has children) and a2; b (closed, has children); c.
const ROWS: TreeKeyRow[] = [
  { id: 'root', level: 1, hasChildren: true, expanded: true },
  { id: 'a', level: 2, hasChildren: true, expanded: true },
  { id: 'a1', level: 3, hasChildren: true, expanded: false },
  { id: 'a2', level: 3, hasChildren: false, expanded: false },
  { id: 'b', level: 2, hasChildren: true, expanded: false },
  { id: 'c', level: 2, hasChildren: false, expanded: false },
];

function press(key: string, at: string, rows = ROWS) {
  const done: string[] = [];
  const context: TreeKeyContext = {
    rows, current: rows.findIndex((row) => row.id === at),
    focus: (index) => done.push(`focus ${rows[index].id}`),
    toggle: (id) => done.push(`toggle ${id}`),
    select: (id) => done.push(`select ${id}`),
  };
  const event = { key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, preventDefault: () => {} };
  return { matched: runKey(TREE_KEYS, event, () => context, false), done };
}

describe('the keys of the scene tree', () => {
  it.each<[string, string, string]>([
    ['ArrowDown', 'a', 'focus a1'],
    ['ArrowDown', 'c', 'focus c'],
    ['ArrowUp', 'a1', 'focus a'],
    ['ArrowUp', 'root', 'focus root'],
    ['Home', 'b', 'focus root'],
    ['End', 'a1', 'focus c'],
    // Right opens a closed row that has children, and on an open one goes to its first child.
    ['ArrowRight', 'a1', 'toggle a1'],
    ['ArrowRight', 'a', 'focus a1'],
    ['ArrowRight', 'root', 'focus a'],
    // Left closes an open row, and on a closed one or a leaf goes to its parent.
    ['ArrowLeft', 'a', 'toggle a'],
    ['ArrowLeft', 'a2', 'focus a'],
    ['ArrowLeft', 'a1', 'focus a'],
    ['ArrowLeft', 'c', 'focus root'],
    ['Enter', 'a2', 'select a2'],
    [' ', 'root', 'select root'],
  ])('%j on %s: %s', (key, at, expected) => {
    expect(press(key, at)).toEqual({ matched: true, done: [expected] });
  });

  it('does nothing with Right on a leaf or Left on a closed root, and leaves other keys to the editor', () => {
    expect(press('ArrowRight', 'c').done).toEqual([]);
    expect(press('ArrowLeft', 'root', [{ id: 'root', level: 1, hasChildren: true, expanded: false }]).done).toEqual([]);
    expect(press('Delete', 'a').matched).toBe(false);
  });
});
