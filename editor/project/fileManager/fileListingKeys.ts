// The file listing's keys, as in a file manager: the arrows move the current entry (up and
// down by a row of the grid), Home and End go to the first and the last, Enter opens it.
import type { Command } from '../../shell/commandTable';

export interface ListingKeyContext {
  /** The number of entries shown. */
  count: number;
  /** Entries per row: the grid's columns, 1 in the list. */
  columns: number;
  /** The index of the current entry, -1 when there is none. */
  current: number;
  moveTo(index: number): void;
  open(index: number): void;
}

/**
 * The entry a step leads to. From no entry every step lands on the first; a step past either
 * end stays on the entry at that end.
 */
export function steppedIndex(current: number, step: number, count: number): number {
  if (count <= 0) return -1;
  if (current < 0) return 0;
  return Math.min(count - 1, Math.max(0, current + step));
}

const move = (step: (c: ListingKeyContext) => number) => (c: ListingKeyContext) => c.moveTo(steppedIndex(c.current, step(c), c.count));
const hasEntries = (c: ListingKeyContext) => c.count > 0;

export const LISTING_KEYS: readonly Command<ListingKeyContext>[] = [
  { id: 'previous', keys: [{ key: 'ArrowLeft' }], enabled: hasEntries, run: move(() => -1) },
  { id: 'next', keys: [{ key: 'ArrowRight' }], enabled: hasEntries, run: move(() => 1) },
  { id: 'rowUp', keys: [{ key: 'ArrowUp' }], enabled: hasEntries, run: move((c) => -c.columns) },
  { id: 'rowDown', keys: [{ key: 'ArrowDown' }], enabled: hasEntries, run: move((c) => c.columns) },
  { id: 'first', keys: [{ key: 'Home' }], enabled: hasEntries, run: (c) => c.moveTo(0) },
  { id: 'last', keys: [{ key: 'End' }], enabled: hasEntries, run: (c) => c.moveTo(c.count - 1) },
  { id: 'open', keys: [{ key: 'Enter' }], enabled: (c) => c.current >= 0 && c.current < c.count, run: (c) => c.open(c.current) },
];
