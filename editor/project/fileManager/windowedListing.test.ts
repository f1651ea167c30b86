import { describe, expect, it } from 'vitest';
import { gridColumns, itemBox, listingWindow, TILE_GAP, TILE_MIN_WIDTH } from './windowedListing';

describe('listingWindow', () => {
  it.each([
    // 3,000 tiles, 10 a row, 113 px apart, scrolled to the top, to the middle, to the end, and a short listing
    { name: 'top', input: { count: 3000, columns: 10, pitch: 113, offset: 0, viewport: 600, overscan: 2 }, want: { start: 0, end: 80, before: 0, after: 292 * 113 } },
    { name: 'middle', input: { count: 3000, columns: 10, pitch: 113, offset: 113 * 100 + 50, viewport: 600, overscan: 2 }, want: { start: 980, end: 1080, before: 98 * 113, after: 192 * 113 } },
    { name: 'end', input: { count: 2995, columns: 10, pitch: 113, offset: 113 * 300, viewport: 600, overscan: 2 }, want: { start: 2980, end: 2995, before: 298 * 113, after: 0 } },
    { name: 'short', input: { count: 7, columns: 10, pitch: 113, offset: -8, viewport: 600, overscan: 2 }, want: { start: 0, end: 7, before: 0, after: 0 } },
    { name: 'empty', input: { count: 0, columns: 4, pitch: 25, offset: 0, viewport: 600 }, want: { start: 0, end: 0, before: 0, after: 0 } },
    // Without a given overscan, 200 pixels beyond each edge: 8 list rows of 25, 2 rows of tiles 113 apart
    { name: 'list rows, default overscan', input: { count: 1000, columns: 1, pitch: 25, offset: 2500, viewport: 300 }, want: { start: 92, end: 120, before: 92 * 25, after: 880 * 25 } },
    { name: 'tiles, default overscan', input: { count: 3000, columns: 10, pitch: 113, offset: 113 * 100, viewport: 600 }, want: { start: 980, end: 1080, before: 98 * 113, after: 192 * 113 } },
  ])('draws the rows that meet the shown part and keeps the others\' space ($name)', ({ input, want }) => {
    const window = listingWindow(input);
    expect(window).toEqual(want);
    const rows = Math.ceil(input.count / input.columns);
    const drawnRows = Math.ceil((window.end - window.start) / input.columns);
    // The drawn rows and the kept space add up to the whole listing's height.
    expect(window.before + drawnRows * input.pitch + window.after).toBe(rows * input.pitch);
  });

  it('always covers the shown part, wherever it is scrolled', () => {
    for (let offset = 0; offset < 25 * 500; offset += 37) {
      const { start, end } = listingWindow({ count: 500, columns: 1, pitch: 25, offset, viewport: 300, overscan: 0 });
      expect(start).toBeLessThanOrEqual(Math.floor(offset / 25));
      expect(end).toBeGreaterThanOrEqual(Math.min(500, Math.ceil((offset + 300) / 25)));
    }
  });
});

describe('grid geometry', () => {
  it('counts the columns as the tiles grid fills them', () => {
    expect(gridColumns(983)).toBe(10);
    expect(gridColumns(TILE_MIN_WIDTH)).toBe(1);
    expect(gridColumns(2 * TILE_MIN_WIDTH + TILE_GAP)).toBe(2);
    expect(gridColumns(2 * TILE_MIN_WIDTH + TILE_GAP - 1)).toBe(1);
    expect(gridColumns(10)).toBe(1);
  });

  it('places an item by its column and row, whether drawn or not', () => {
    const geometry = { left: 100, top: 50, width: 983, columns: 10, height: 107, pitch: 113, gap: 6 };
    expect(itemBox(0, geometry)).toEqual({ left: 100, top: 50, right: 100 + 92.9, bottom: 157 });
    const box = itemBox(1234, geometry);
    expect(box.left).toBeCloseTo(100 + 4 * 98.9);
    expect(box.top).toBe(50 + 123 * 113);
    expect(box.bottom - box.top).toBe(107);
  });
});
