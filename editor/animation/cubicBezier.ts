// The CSS cubic-bezier timing curve, solved for the eased progress at a time progress.

const EPSILON = 1e-6;

/** Eased progress Y at the time progress t (clamped to 0..1) of the curve (x1, y1, x2, y2). */
export function solveCubicBezier(x1: number, y1: number, x2: number, y2: number, t: number): number {
  const target = Math.min(1, Math.max(0, t));
  const cx = 3 * x1;
  const bx = 3 * (x2 - x1) - cx;
  const ax = 1 - cx - bx;
  const cy = 3 * y1;
  const by = 3 * (y2 - y1) - cy;
  const ay = 1 - cy - by;
  const curveX = (s: number) => ((ax * s + bx) * s + cx) * s;
  const curveY = (s: number) => ((ay * s + by) * s + cy) * s;
  const slopeX = (s: number) => (3 * ax * s + 2 * bx) * s + cx;

  let s = target;
  for (let round = 0; round < 8; round++) {
    const error = curveX(s) - target;
    if (Math.abs(error) < EPSILON) return curveY(s);
    const slope = slopeX(s);
    if (Math.abs(slope) < EPSILON) break;
    s -= error / slope;
  }

  // Newton's method failed to settle (flat slope): bisect from the start instead.
  let lower = 0;
  let upper = 1;
  s = target;
  for (let round = 0; round < 20; round++) {
    const x = curveX(s);
    if (Math.abs(x - target) < EPSILON) break;
    if (target > x) lower = s;
    else upper = s;
    s = (lower + upper) / 2;
  }
  return curveY(s);
}
