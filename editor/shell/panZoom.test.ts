import { describe, expect, it } from 'vitest';
import { clampZoom, screenToWorld, zoomAbout, type PanZoom } from './panZoom';

const LIMITS = { min: 0.1, max: 5 };

describe('pan and zoom', () => {
  it.each<[string, PanZoom, { x: number; y: number }, number, PanZoom]>([
    ['in about a point', { zoom: 1, panX: 100, panY: 50 }, { x: 300, y: 250 }, 2, { zoom: 2, panX: -100, panY: -150 }],
    ['out about the corner', { zoom: 2, panX: 0, panY: 0 }, { x: 0, y: 0 }, 0.5, { zoom: 0.5, panX: 0, panY: 0 }],
    ['about a point left of and above the view', { zoom: 1, panX: 10, panY: -20 }, { x: -40, y: -60 }, 4, { zoom: 4, panX: 160, panY: 100 }],
    ['past the largest zoom, which it stops at', { zoom: 4, panX: 0, panY: 0 }, { x: 100, y: 100 }, 8, { zoom: 5, panX: -25, panY: -25 }],
    ['below the smallest zoom, which it stops at', { zoom: 0.2, panX: 40, panY: 40 }, { x: 0, y: 0 }, 0.01, { zoom: 0.1, panX: 20, panY: 20 }],
    ['to the zoom it has', { zoom: 1.5, panX: 7, panY: 9 }, { x: 300, y: 200 }, 1.5, { zoom: 1.5, panX: 7, panY: 9 }],
  ])('zooms %s and keeps the world point under it', (_name, view, point, zoom, expected) => {
    const next = zoomAbout(view, point, zoom, LIMITS);
    expect(next.zoom).toBe(expected.zoom);
    expect(next.panX).toBeCloseTo(expected.panX, 9);
    expect(next.panY).toBeCloseTo(expected.panY, 9);
    const before = screenToWorld(view, point);
    const after = screenToWorld(next, point);
    expect(after.x).toBeCloseTo(before.x, 9);
    expect(after.y).toBeCloseTo(before.y, 9);
  });

  it.each([[0.05, 0.1], [-3, 0.1], [0.1, 0.1], [2.5, 2.5], [5, 5], [50, 5]])('clamps %d to %d', (zoom, clamped) => {
    expect(clampZoom(zoom, LIMITS)).toBe(clamped);
  });

  it('finds the world point drawn at a screen point', () => {
    expect(screenToWorld({ zoom: 2, panX: -200, panY: 100 }, { x: 0, y: 0 })).toEqual({ x: 100, y: -50 });
    expect(screenToWorld({ zoom: 0.5, panX: 30, panY: 40 }, { x: 80, y: 40 })).toEqual({ x: 100, y: 0 });
  });
});
