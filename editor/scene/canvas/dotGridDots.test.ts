import { describe, expect, it } from 'vitest';
import { dotCentres, dotRadius } from './dotGridDots';

describe('dotCentres', () => {
  it.each([
    // length, pan, step, device scale
    [1200, 37.3, 24 * 0.6234, 2],
    [900, -513.75, 24 * 1.37, 2],
    [640, 12.5, 24 * 0.333, 1.5],
    [800, 3, 24, 1],
  ])('keeps every dot on the tile middle within half a device pixel, with even spacing (%d px, pan %d)', (length, pan, step, scale) => {
    const centres = dotCentres(length, pan, step, scale);
    expect(centres.length).toBeGreaterThan(10);
    centres.forEach((centre, index) => {
      const k = Math.ceil(-pan / step - 0.5) + index;
      expect(Math.abs(centre - (pan + (k + 0.5) * step) * scale)).toBeLessThanOrEqual(0.5);
      expect(Number.isInteger(centre)).toBe(true);
    });
    const gaps = new Set(centres.slice(1).map((centre, index) => centre - centres[index]));
    expect(Math.max(...gaps) - Math.min(...gaps)).toBeLessThanOrEqual(1);
    expect(centres[0]).toBeGreaterThanOrEqual(0);
    expect(centres[centres.length - 1]).toBeLessThanOrEqual(length * scale);
  });

  it('draws nothing where the dots would run together or the area has no size', () => {
    expect(dotCentres(800, 0, 24 * 0.05, 2)).toEqual([]);
    expect(dotCentres(0, 0, 24, 2)).toEqual([]);
    expect(dotCentres(800, 0, 0, 2)).toEqual([]);
  });

  it('gives a dot one CSS pixel of radius, never less than a device pixel', () => {
    expect([1, 1.25, 2, 3].map(dotRadius)).toEqual([1, 1, 2, 3]);
  });
});
