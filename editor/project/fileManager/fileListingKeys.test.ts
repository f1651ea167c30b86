import { describe, expect, it, vi } from 'vitest';
import { runKey } from '../../shell/commandTable';
import { LISTING_KEYS, type ListingKeyContext } from './fileListingKeys';

function press(key: string, current: number, count = 10, columns = 4) {
  const context: ListingKeyContext = { count, columns, current, moveTo: vi.fn(), open: vi.fn() };
  const event = { key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, preventDefault: vi.fn() };
  const matched = runKey(LISTING_KEYS, event, () => context, false);
  return { matched, moveTo: (context.moveTo as ReturnType<typeof vi.fn>).mock.calls.map(([index]) => index), opened: (context.open as ReturnType<typeof vi.fn>).mock.calls.map(([index]) => index) };
}

describe('the keys of the file listing', () => {
  // Ten entries in rows of four: 0-3, 4-7, 8-9.
  it.each<[string, number, number]>([
    ['ArrowRight', 5, 6], ['ArrowLeft', 5, 4], ['ArrowDown', 1, 5], ['ArrowUp', 5, 1],
    ['ArrowRight', 9, 9], ['ArrowLeft', 0, 0], ['ArrowDown', 7, 9], ['ArrowUp', 2, 0],
    ['ArrowDown', -1, 0], ['ArrowRight', -1, 0], ['Home', 6, 0], ['End', 2, 9],
  ])('%s from entry %i goes to entry %i', (key, current, expected) => {
    expect(press(key, current)).toEqual({ matched: true, moveTo: [expected], opened: [] });
  });

  it('opens the current entry with Enter, and nothing without one', () => {
    expect(press('Enter', 3).opened).toEqual([3]);
    expect(press('Enter', -1)).toEqual({ matched: true, moveTo: [], opened: [] });
  });

  it('moves nowhere in an empty folder and leaves other keys to the page', () => {
    expect(press('ArrowDown', -1, 0)).toEqual({ matched: true, moveTo: [], opened: [] });
    expect(press('a', 2).matched).toBe(false);
  });
});
