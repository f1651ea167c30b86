import { describe, expect, it } from 'vitest';
import { placePopover } from './popoverPlacement';

const VIEWPORT = { width: 800, height: 600 };
const POPOVER = { width: 240, height: 200 };

describe('colour popover placement', () => {
  it.each([
    ['below the swatch at its left edge', { left: 100, top: 100, bottom: 124 }, { left: 100, top: 128 }],
    ['shifted in from the right edge', { left: 700, top: 100, bottom: 124 }, { left: 556, top: 128 }],
    ['kept 4 pixels from the left edge', { left: -30, top: 100, bottom: 124 }, { left: 4, top: 128 }],
    ['above the swatch near the bottom', { left: 100, top: 500, bottom: 524 }, { left: 100, top: 296 }],
    ['at the top when there is no room above either', { left: 100, top: 150, bottom: 420 }, { left: 100, top: 4 }],
  ])('opens %s', (_name, anchor, expected) => {
    expect(placePopover(anchor, POPOVER, VIEWPORT)).toEqual(expected);
  });

  it('stays below when it ends exactly 4 pixels above the bottom', () => {
    expect(placePopover({ left: 0, top: 368, bottom: 392 }, POPOVER, VIEWPORT).top).toBe(396);
  });
});
