import { describe, expect, it } from 'vitest';
import { menuHeight, placeMenu, placeMenuBelow, placeSubmenu } from './contextMenuPlacement';
import { filterMenuItems } from './contextMenuItems';

const viewport = { width: 1200, height: 800 };

describe('context menu placement', () => {
  it.each([
    ['fits where asked', 100, 100, 3, false, { x: 100, y: 100 }],
    ['ten entries near the bottom move up by their height', 50, 700, 10, false, { x: 50, y: 800 - 356 }],
    ['a search field adds its height', 50, 700, 2, true, { x: 50, y: 800 - 128 }],
    ['near the right edge moves left by the menu width', 1190, 10, 1, false, { x: 1020, y: 10 }],
    ['taller than the window starts at its top', 10, 400, 40, false, { x: 10, y: 0 }],
  ])('%s', (_name, x, y, entries, searchable, expected) => {
    expect(placeMenu(x, y, menuHeight(entries, searchable), viewport)).toEqual(expected);
  });

  it('places a menu 6 pixels under an element', () => {
    expect(placeMenuBelow({ left: 40, top: 10, right: 120, bottom: 40 }, menuHeight(2), viewport)).toEqual({ x: 40, y: 46 });
  });

  it.each([
    ['room on the right', { left: 800, right: 980, top: 100, bottom: 134 }, 3, { left: 984, top: 96, openLeft: false }],
    ['150 pixels from the right edge', { left: 870, right: 1050, top: 100, bottom: 134 }, 3, { left: 686, top: 96, openLeft: true }],
    ['too low for its children', { left: 100, right: 280, top: 700, bottom: 734 }, 5, { left: 284, top: 800 - 8 - 186, openLeft: false }],
    ['taller than the window', { left: 100, right: 280, top: 300, bottom: 334 }, 30, { left: 284, top: 8, openLeft: false }],
  ])('opens a submenu with %s', (_name, parent, children, expected) => {
    expect(placeSubmenu(parent, children, viewport)).toEqual(expected);
  });
});

describe('context menu search', () => {
  const items = [
    { label: 'Add', children: [{ label: 'Text' }, { label: 'Image' }] },
    { label: 'Delete' },
    { label: 'Context' },
  ];

  it('keeps a parent whose child matches, entries that match, and drops the rest', () => {
    expect(filterMenuItems(items, '  TEX ').map((item) => item.label)).toEqual(['Add', 'Context']);
    expect(filterMenuItems(items, '').length).toBe(3);
  });
});
