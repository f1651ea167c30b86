import { describe, expect, it } from 'vitest';
import { dropOnTarget, initialPlacement, resizeRect, restoredGrab, restoredRect, snapPointer, type PlacementInput } from './windowGeometry';

const base: PlacementInput = {
  width: 600, height: 400, startMaximized: false, narrow: false, mountPosition: 'cascade', slot: 0,
  viewport: { width: 1400, height: 900 }, bottomPanel: 0,
};

describe('initial placement', () => {
  it.each([
    ['cascade slot 0', {}, 'normal', { left: 30, top: 30, width: 600, height: 400 }],
    ['cascade slot 3', { slot: 3 }, 'normal', { left: 90, top: 90, width: 600, height: 400 }],
    ['cascade slot 4', { slot: 4 }, 'normal', { left: 110, top: 110, width: 600, height: 400 }],
    ['right with the file browser at 240', { mountPosition: 'right', bottomPanel: 240 }, 'normal', { left: 780, top: 70, width: 600, height: 540 }],
    ['centred, no panel', { mountPosition: 'center', width: 680 }, 'normal', { left: 360, top: 70, width: 680, height: 780 }],
    // The panel taller than the room left keeps the window at the resize minimum.
    ['right in a short window under a tall panel', { mountPosition: 'right', viewport: { width: 1000, height: 500 }, bottomPanel: 600 }, 'normal', { left: 380, top: 70, width: 600, height: 80 }],
    ['centred where the panel leaves exactly nothing', { mountPosition: 'center', viewport: { width: 1000, height: 360 }, bottomPanel: 240 }, 'normal', { left: 200, top: 70, width: 600, height: 80 }],
    ['missing size', { width: 0, height: undefined }, 'normal', { left: 30, top: 30, width: 400, height: 300 }],
    ['opens maximised', { startMaximized: true, mountPosition: 'right' }, 'maximised', { left: 100, top: 100, width: 600, height: 400 }],
    ['narrow layout', { narrow: true }, 'maximised', { left: 100, top: 100, width: 600, height: 400 }],
  ] as const)('%s', (_name, change, mode, rect) => {
    expect(initialPlacement({ ...base, ...change } as PlacementInput)).toEqual({ mode, rect });
  });
});

describe('snapping a title-bar drag', () => {
  const viewport = { width: 1200, height: 800 };
  it.each([
    [500, 300, { x: 500, y: 300, target: null }],
    [3, 300, { x: 0, y: 300, target: 'left' }],
    [4, 300, { x: 4, y: 300, target: null }],
    [500, 39, { x: 500, y: 40, target: 'top' }],
    [500, 40, { x: 500, y: 40, target: null }],
    [500, 761, { x: 500, y: 760, target: 'bottom' }],
    [1197, 300, { x: 1200, y: 300, target: 'right' }],
    // In a corner the last test that holds names the target.
    [2, 10, { x: 0, y: 40, target: 'top' }],
    [1199, 790, { x: 1200, y: 760, target: 'right' }],
  ] as const)('pointer at %d, %d', (x, y, expected) => {
    expect(snapPointer(x, y, viewport)).toEqual(expected);
  });

  const rect = { left: 300, top: 200, width: 500, height: 300 };
  it.each([
    ['top', { mode: 'maximised', rect }],
    ['bottom', { mode: 'maximised', rect }],
    ['left', { mode: 'left-half', rect: { ...rect, left: 0, top: 0 } }],
    ['right', { mode: 'right-half', rect: { ...rect, top: 0 } }],
    [null, null],
  ] as const)('dropped on %s', (target, expected) => {
    expect(dropOnTarget(target, rect)).toEqual(expected);
  });

  it('brings a restored window under the pointer and below the top', () => {
    expect(restoredGrab(500, 900, 15)).toEqual({ x: 430, y: 15 });
    expect(restoredGrab(500, 120, 15)).toEqual({ x: 120, y: 15 });
    expect(restoredRect({ ...rect, top: 0 })).toEqual({ ...rect, top: 20 });
    expect(restoredRect(rect)).toEqual(rect);
  });
});

describe('resizing', () => {
  const start = { left: 200, top: 100, width: 400, height: 300 };
  it.each([
    ['e', 50, 0, { ...start, width: 450 }],
    ['s', 0, 40, { ...start, height: 340 }],
    ['w', -30, 0, { left: 170, top: 100, width: 430, height: 300 }],
    // Past the minimum the width stays at 100 and the right edge where it was.
    ['w', 380, 0, { left: 500, top: 100, width: 100, height: 300 }],
    ['n', 0, 500, { left: 200, top: 320, width: 400, height: 80 }],
    ['e', -1000, 0, { ...start, width: 100 }],
    ['se', 10, 20, { ...start, width: 410, height: 320 }],
    ['nw', 10, 20, { left: 210, top: 120, width: 390, height: 280 }],
    ['ne', 10, -20, { left: 200, top: 80, width: 410, height: 320 }],
    ['sw', -10, -500, { left: 190, top: 100, width: 410, height: 80 }],
  ] as const)('%s by %d, %d', (edge, dx, dy, expected) => {
    expect(resizeRect(edge, start, dx, dy)).toEqual(expected);
  });
});
