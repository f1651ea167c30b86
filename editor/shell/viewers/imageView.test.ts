import { describe, expect, it } from 'vitest';
import { clampZoom, fitView, isVideoFile, naturalSizeText, wheelZoom, zoomPercent, zoomTo } from './imageView';

describe('image viewer zoom and pan', () => {
  it('fits a large picture with a margin and never enlarges a small one', () => {
    const large = fitView({ width: 600, height: 400 }, { width: 4000, height: 3000 });
    expect(large.zoom).toBeCloseTo(368 / 3000, 10);
    expect(zoomPercent(large.zoom)).toBe(12);
    expect(fitView({ width: 600, height: 400 }, { width: 100, height: 50 })).toEqual({ zoom: 1, panX: 0, panY: 0 });
    expect(fitView({ width: 600, height: 400 }, { width: 0, height: 0 }).zoom).toBe(1);
  });

  it('keeps the point under the pointer in place', () => {
    const view = { zoom: 1, panX: 10, panY: -20 };
    const pointer = { x: 100, y: 50 };
    const next = zoomTo(view, 2, pointer);
    expect(next).toEqual({ zoom: 2, panX: -80, panY: -90 });
    // The image point under the pointer: (pointer - pan) / zoom, the same before and after.
    expect((pointer.x - view.panX) / view.zoom).toBeCloseTo((pointer.x - next.panX) / next.zoom);
    expect(zoomTo(view, 2, { x: 0, y: 0 })).toEqual({ zoom: 2, panX: 20, panY: -40 });
    expect(zoomTo({ zoom: 1, panX: 0, panY: 0 }, 3, { x: 0, y: 0 })).toEqual({ zoom: 3, panX: 0, panY: 0 });
    expect(zoomTo(view, 4)).toEqual({ zoom: 4, panX: 10, panY: -20 });
  });

  it('stops at its limits', () => {
    expect(clampZoom(wheelZoom(15, -1))).toBe(16);
    expect(zoomTo({ zoom: 15, panX: 0, panY: 0 }, 15 * 1.15).zoom).toBe(16);
    expect(zoomTo({ zoom: 0.05, panX: 0, panY: 0 }, 0.05 * 0.85).zoom).toBe(0.05);
    expect(wheelZoom(1, 100)).toBeCloseTo(0.85);
    expect(wheelZoom(1, -100)).toBeCloseTo(1.15);
  });

  it('tells videos by extension and writes the natural size', () => {
    expect(['a.mp4', 'b.WEBM', 'c.ogv', 'd.png', 'mp4', 'e.ogg'].map(isVideoFile)).toEqual([true, true, true, false, false, false]);
    expect(naturalSizeText({ width: 4000, height: 3000 })).toBe('4000 × 3000px');
  });
});
