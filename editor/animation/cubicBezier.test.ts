import { describe, expect, it } from 'vitest';
import { DEFAULT_EASE } from './clipFactories';
import { solveCubicBezier } from './cubicBezier';

describe('solveCubicBezier', () => {
  it.each([0, 0.1, 0.25, 0.5, 0.77, 1])('the linear curve gives t back at %s', (t) => {
    expect(solveCubicBezier(0, 0, 1, 1, t)).toBeCloseTo(t, 6);
  });

  it.each([
    // [curve, t, expected] — reference values from an independent high-precision bisection
    [[0.42, 0, 0.58, 1], 0.5, 0.5],
    [[0.42, 0, 0.58, 1], 0.25, 0.129162],
    [[0.25, 0.1, 0.25, 1], 0.5, 0.802403],
    [[0.42, 0, 1, 1], 0.5, 0.315357],
    [[0, 0, 0.58, 1], 0.5, 0.684643],
  ] as [number[], number, number][])('curve %j at %s gives %s', (curve, t, expected) => {
    const [x1, y1, x2, y2] = curve;
    expect(solveCubicBezier(x1, y1, x2, y2, t)).toBeCloseTo(expected, 5);
  });

  it('clamps the time to 0..1', () => {
    const [x1, y1, x2, y2] = DEFAULT_EASE;
    expect(solveCubicBezier(x1, y1, x2, y2, -3)).toBe(0);
    expect(solveCubicBezier(x1, y1, x2, y2, 7)).toBeCloseTo(1, 9);
  });

  it('follows overshooting curves whose y leaves 0..1', () => {
    // "back" easing: y2 above 1 overshoots before settling.
    const peak = Math.max(...[0.6, 0.7, 0.8, 0.9].map((t) => solveCubicBezier(0.34, 1.56, 0.64, 1, t)));
    expect(peak).toBeGreaterThan(1);
  });

  it('falls back to bisection where the slope is flat', () => {
    // x1 = x2 = 1 flattens X'(s) near s = 1, where Newton's steps stall.
    const y = solveCubicBezier(1, 0, 1, 1, 0.999);
    expect(y).toBeGreaterThan(0.5);
    expect(y).toBeLessThanOrEqual(1);
  });
});
