// Box selection in the file area: the box between where the button went down and where
// the pointer is, once it has moved past a small threshold.

export interface Point { x: number; y: number }
export interface Box { left: number; top: number; right: number; bottom: number }

export const BOX_THRESHOLD_PX = 4;

/** True once the pointer has moved more than the threshold in either direction. */
export function boxStarted(start: Point, current: Point): boolean {
  return Math.abs(current.x - start.x) > BOX_THRESHOLD_PX || Math.abs(current.y - start.y) > BOX_THRESHOLD_PX;
}

export function boxBetween(start: Point, current: Point): Box {
  return {
    left: Math.min(start.x, current.x),
    top: Math.min(start.y, current.y),
    right: Math.max(start.x, current.x),
    bottom: Math.max(start.y, current.y),
  };
}

export function boxesMeet(a: Box, b: Box): boolean {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

/** The ids whose rectangles meet the box. */
export function idsInBox(box: Box, rects: ReadonlyMap<string, Box>): string[] {
  return [...rects].filter(([, rect]) => boxesMeet(box, rect)).map(([id]) => id);
}
