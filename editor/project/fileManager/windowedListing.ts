// The part of a long folder listing that is drawn: the rows of tiles or list rows that meet the
// file area's shown part, a few more on each side, and the space the others would take, so the
// scroll bar and the positions are those of the whole listing. Every row has one height.
import type { Box } from './boxSelection';

/** The tiles' grid: its smallest column, the gap, and the height every row of tiles is given. */
export const TILE_MIN_WIDTH = 92;
export const TILE_GAP = 6;
export const TILE_HEIGHT = 107;
/**
 * How far beyond each edge of the shown part rows are drawn, so that a scroll step shows drawn
 * rows: a wheel step is about 100 pixels whatever the row height. Every row drawn is also a row
 * a filter key has to give its new entry.
 */
export const OVERSCAN_PIXELS = 200;

export interface ListingWindow {
  /** The first drawn item and the one after the last. */
  start: number;
  end: number;
  /** The space of the rows above and below the drawn ones, in pixels. */
  before: number;
  after: number;
}

/** How many tiles a grid of `repeat(auto-fill, minmax(TILE_MIN_WIDTH, 1fr))` puts in a row of `width`. */
export function gridColumns(width: number): number {
  return Math.max(1, Math.floor((width + TILE_GAP) / (TILE_MIN_WIDTH + TILE_GAP)));
}

export interface WindowInput {
  count: number;
  columns: number;
  /** From one row's top to the next's. */
  pitch: number;
  /** How far the listing's top is scrolled above the shown part's top (negative while below it). */
  offset: number;
  /** The shown part's height. */
  viewport: number;
  /** Rows drawn beyond each edge; by default as many as cover `OVERSCAN_PIXELS`. */
  overscan?: number;
}

export function listingWindow({ count, columns, pitch, offset, viewport, overscan = Math.ceil(OVERSCAN_PIXELS / pitch) }: WindowInput): ListingWindow {
  const rows = Math.ceil(count / columns);
  const clamp = (row: number) => Math.min(rows, Math.max(0, row));
  const firstRow = clamp(Math.floor(offset / pitch) - overscan);
  const lastRow = Math.max(firstRow, clamp(Math.ceil((offset + viewport) / pitch) + overscan));
  return { start: firstRow * columns, end: Math.min(count, lastRow * columns), before: firstRow * pitch, after: (rows - lastRow) * pitch };
}

export interface ItemGeometry {
  /** Where the first item's row starts and the listing's left edge and width, on the page. */
  left: number;
  top: number;
  width: number;
  columns: number;
  /** One item's height; rows are `pitch` apart and columns `gap` apart. */
  height: number;
  pitch: number;
  gap: number;
}

/** Where item `index` sits on the page, drawn or not: what box selection meets. */
export function itemBox(index: number, g: ItemGeometry): Box {
  const itemWidth = (g.width - g.gap * (g.columns - 1)) / g.columns;
  const left = g.left + (index % g.columns) * (itemWidth + g.gap);
  const top = g.top + Math.floor(index / g.columns) * g.pitch;
  return { left, top, right: left + itemWidth, bottom: top + g.height };
}
