import { describe, expect, it } from 'vitest';
import { placeTooltip } from './tooltipPlacement';

describe('tooltip placement', () => {
  const tip = { width: 100, height: 24 };
  it.each([
    ['above and centred', { left: 300, top: 200, width: 40, height: 20 }, { x: 0, y: 0 }, { left: 270, top: 168 }],
    ['below an element at the top of the window', { left: 300, top: 4, width: 40, height: 20 }, { x: 0, y: 0 }, { left: 270, top: 32 }],
    ['kept 8 pixels from the left edge', { left: 0, top: 200, width: 20, height: 20 }, { x: 0, y: 0 }, { left: 8, top: 168 }],
    ['kept 8 pixels from the right edge', { left: 790, top: 200, width: 10, height: 20 }, { x: 0, y: 0 }, { left: 692, top: 168 }],
    ['shifted by the page scroll', { left: 300, top: 200, width: 40, height: 20 }, { x: 5, y: 50 }, { left: 275, top: 218 }],
  ])('%s', (_name, element, scroll, expected) => {
    expect(placeTooltip(element, tip, 800, scroll)).toEqual(expected);
  });
});
