// The curve editor's drawing space: a 188 px square view with the unit square drawn 140 px
// wide at offset 24, x from 0 to 1 rightwards, y from -1 to 2 with 0 at the square's bottom.

import type { Curve } from './animationRuleText';

export const VIEW = 188;
export const BOX = 140;
export const OFFSET = 24;

export const toSvg = (x: number, y: number) => ({ x: OFFSET + x * BOX, y: OFFSET + (1 - y) * BOX });

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

/** The curve point under a position in the view, clamped to x 0..1 and y -1..2. */
export function fromSvg(px: number, py: number): { x: number; y: number } {
  return { x: clamp((px - OFFSET) / BOX, 0, 1), y: clamp(1 - (py - OFFSET) / BOX, -1, 2) };
}

/** The control point nearer to a view position: 0 for the first, 1 for the second (first on a tie). */
export function nearerHandle(curve: Curve, px: number, py: number): 0 | 1 {
  const a = toSvg(curve[0], curve[1]);
  const b = toSvg(curve[2], curve[3]);
  const da = (a.x - px) ** 2 + (a.y - py) ** 2;
  const db = (b.x - px) ** 2 + (b.y - py) ** 2;
  return db < da ? 1 : 0;
}

/** The curve with one control point moved to a view position. */
export function movedHandle(curve: Curve, handle: 0 | 1, px: number, py: number): Curve {
  const point = fromSvg(px, py);
  const next = [...curve] as Curve;
  next[handle * 2] = Math.round(point.x * 1000) / 1000;
  next[handle * 2 + 1] = Math.round(point.y * 1000) / 1000;
  return next;
}
