import { describe, expect, it } from 'vitest';
import { fittedZoom, pxToMs, pxToTime, rulerTicks, tickLabel, tickStepMs, timeToPx } from './timelineMath';

describe('time and pixel mapping', () => {
  it.each([
    // px, pxPerMs, duration, ms, time
    [150, 0.15, 2000, 1000, 0.5],
    [-20, 0.15, 2000, 0, 0],
    [9000, 0.15, 2000, 2000, 1],
    [40, 0.15, 0, 0, 0],
  ])('%d px at %d px/ms over %d ms is %d ms, time %d', (px, zoom, duration, ms, time) => {
    expect(pxToMs(px, zoom, duration)).toBeCloseTo(ms);
    expect(pxToTime(px, zoom, duration)).toBeCloseTo(time);
  });

  it('timeToPx inverts pxToTime inside the clip', () => {
    expect(timeToPx(pxToTime(123, 0.3, 1500), 0.3, 1500)).toBeCloseTo(123);
  });
});

describe('ruler ticks', () => {
  it.each([
    [6, 10], [3, 20], [2.4, 25], [0.15, 500], [0.06, 1000], [0.01, 10000], [0.001, 30000],
  ])('at %d px/ms the step is %d ms', (zoom, step) => {
    expect(tickStepMs(zoom)).toBe(step);
  });

  it.each([[0, '0ms'], [250, '250ms'], [1000, '1s'], [1500, '1.5s'], [2000, '2s'], [1250, '1.3s']])('%d ms reads %s', (ms, label) => {
    expect(tickLabel(ms)).toBe(label);
  });

  it('runs from 0 to the duration', () => {
    expect(rulerTicks(1200, 0.15).map((t) => t.label)).toEqual(['0ms', '500ms', '1s']);
  });

  it('raises the zoom so the clip fills the view, never lowers it', () => {
    expect(fittedZoom(0.15, 600, 1000)).toBeCloseTo(0.6);
    expect(fittedZoom(0.9, 600, 1000)).toBe(0.9);
    expect(fittedZoom(0.15, 600, 0)).toBe(0.15);
  });
});
