// The keys of a scene tree, as in any tree view: the arrows move the focus from row to row,
// Right opens a closed row or goes to its first child, Left closes an open row or goes to its
// parent, Home and End go to the first and the last row, Enter or Space selects the row.
import type { Command } from '../../shell/commandTable';

/** A row as the keys see it, in the order the rows are drawn. */
export interface TreeKeyRow {
  id: string;
  /** 1 for the root row, 2 for its children, and so on. */
  level: number;
  hasChildren: boolean;
  expanded: boolean;
}

export interface TreeKeyContext {
  rows: readonly TreeKeyRow[];
  /** The index of the row that holds the focus. */
  current: number;
  focus(index: number): void;
  toggle(id: string): void;
  select(id: string): void;
}

const row = (c: TreeKeyContext): TreeKeyRow | undefined => c.rows[c.current];
const clamp = (c: TreeKeyContext, index: number) => Math.min(c.rows.length - 1, Math.max(0, index));
const hasRow = (c: TreeKeyContext) => row(c) !== undefined;

/** The index of the row's parent: the nearest row above it one level up; -1 for the root. */
export function parentIndex(rows: readonly TreeKeyRow[], index: number): number {
  const level = rows[index]?.level ?? 0;
  for (let above = index - 1; above >= 0; above--) if (rows[above].level < level) return above;
  return -1;
}

function openOrIn(c: TreeKeyContext): void {
  const here = row(c);
  if (!here?.hasChildren) return;
  if (!here.expanded) c.toggle(here.id);
  else c.focus(clamp(c, c.current + 1));
}

function closeOrOut(c: TreeKeyContext): void {
  const here = row(c);
  if (!here) return;
  if (here.hasChildren && here.expanded) c.toggle(here.id);
  else if (parentIndex(c.rows, c.current) >= 0) c.focus(parentIndex(c.rows, c.current));
}

export const TREE_KEYS: readonly Command<TreeKeyContext>[] = [
  { id: 'next', keys: [{ key: 'ArrowDown' }], enabled: hasRow, run: (c) => c.focus(clamp(c, c.current + 1)) },
  { id: 'previous', keys: [{ key: 'ArrowUp' }], enabled: hasRow, run: (c) => c.focus(clamp(c, c.current - 1)) },
  { id: 'openOrIn', keys: [{ key: 'ArrowRight' }], enabled: hasRow, run: openOrIn },
  { id: 'closeOrOut', keys: [{ key: 'ArrowLeft' }], enabled: hasRow, run: closeOrOut },
  { id: 'first', keys: [{ key: 'Home' }], enabled: hasRow, run: (c) => c.focus(0) },
  { id: 'last', keys: [{ key: 'End' }], enabled: hasRow, run: (c) => c.focus(c.rows.length - 1) },
  { id: 'select', keys: [{ key: 'Enter' }, { key: ' ' }], enabled: hasRow, run: (c) => c.select(c.rows[c.current].id) },
];
