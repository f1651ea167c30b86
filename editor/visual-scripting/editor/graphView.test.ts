// Zooming about a point, the wheel's factor and fitting the graph into the canvas.
import { describe, expect, it } from 'vitest';
import { fitView, stepZoom, wheelFactor, zoomAt, type GraphView } from './graphView';

const graphPointUnder = (view: GraphView, px: number, py: number) => ({ x: (px - view.panX) / view.zoom, y: (py - view.panY) / view.zoom });

describe('zoomAt', () => {
  it.each([
    ['zoom in about a point', { panX: 30, panY: -10, zoom: 1 }, 2, 200, 100],
    ['zoom out about the corner', { panX: 0, panY: 0, zoom: 1.5 }, 0.5, 0, 0],
    ['zoom from a small zoom', { panX: -400, panY: 250, zoom: 0.2 }, 0.6, 640, 360],
  ])('%s keeps the graph point under the pointer', (_name, view, zoom, px, py) => {
    const next = zoomAt(view, zoom, px, py);
    const before = graphPointUnder(view, px, py);
    const after = graphPointUnder(next, px, py);
    expect(next.zoom).toBe(zoom);
    expect(after.x).toBeCloseTo(before.x, 9);
    expect(after.y).toBeCloseTo(before.y, 9);
  });

  it.each([[0.01, 0.1], [-2, 0.1], [7, 3]])('clamps %d to %d and still keeps the point', (zoom, clamped) => {
    const view = { panX: 12, panY: 34, zoom: 1 };
    const next = zoomAt(view, zoom, 100, 80);
    expect(next.zoom).toBe(clamped);
    expect(graphPointUnder(next, 100, 80).x).toBeCloseTo(graphPointUnder(view, 100, 80).x, 9);
  });

  it('steps by 1.2 about the canvas centre and never leaves 10 % to 300 %', () => {
    let view: GraphView = { panX: 0, panY: 0, zoom: 1 };
    view = stepZoom(view, 1, 800, 600);
    expect(view.zoom).toBeCloseTo(1.2, 9);
    expect(graphPointUnder(view, 400, 300)).toEqual({ x: expect.closeTo(400, 9), y: expect.closeTo(300, 9) });
    for (let i = 0; i < 40; i++) view = stepZoom(view, 1, 800, 600);
    expect(view.zoom).toBe(3);
    for (let i = 0; i < 80; i++) view = stepZoom(view, -1, 800, 600);
    expect(view.zoom).toBe(0.1);
  });
});

describe('wheelFactor', () => {
  it.each([
    ['a plain notch down', 100, false, 0.9],
    ['a plain notch up', -100, false, 1.1],
    ['a pinch step', 4, true, 0.96],
    ['a pinch step outwards', -3, true, 1.03],
    // A mouse wheel with Ctrl held sends a whole notch: the plain factor would be 0 (or -2).
    ['a Ctrl+wheel notch down', 100, true, 0.9],
    ['a Ctrl+wheel fast flick', 300, true, 0.9],
    ['a Ctrl+wheel notch up', -100, true, 1.1],
  ])('%s', (_name, deltaY, ctrl, factor) => {
    expect(wheelFactor(deltaY, ctrl)).toBeCloseTo(factor, 9);
  });

  it('one Ctrl+wheel notch from 100 % does not land on a limit', () => {
    const view = zoomAt({ panX: 0, panY: 0, zoom: 1 }, wheelFactor(100, true), 50, 50);
    expect(view.zoom).toBeGreaterThan(0.5);
  });
});

describe('fitView', () => {
  it('resets an empty graph to 100 % at the origin', () => {
    expect(fitView([], 800, 600)).toEqual({ panX: 0, panY: 0, zoom: 1 });
  });

  it.each([
    // 680 / 190 and 480 / 60 would both zoom past 1.5: the cap holds.
    ['one small node', [{ x: 100, y: 50, width: 190, height: 60 }], 800, 600, 1.5],
    ['a wide spread', [{ x: 0, y: 0, width: 190, height: 60 }, { x: 1810, y: 200, width: 190, height: 100 }], 800, 600, 680 / 2000],
    ['a tall spread', [{ x: 0, y: 0, width: 190, height: 60 }, { x: 0, y: 900, width: 190, height: 100 }], 800, 600, 480 / 1000],
    ['a huge spread', [{ x: -50000, y: 0, width: 190, height: 60 }, { x: 50000, y: 0, width: 190, height: 60 }], 800, 600, 0.1],
  ])('%s: zooms to fit and centres the box', (_name, boxes, width, height, zoom) => {
    const view = fitView(boxes, width, height);
    expect(view.zoom).toBeCloseTo(zoom, 9);
    const left = Math.min(...boxes.map((b) => b.x));
    const right = Math.max(...boxes.map((b) => b.x + b.width));
    const top = Math.min(...boxes.map((b) => b.y));
    const bottom = Math.max(...boxes.map((b) => b.y + b.height));
    expect(view.panX + ((left + right) / 2) * view.zoom).toBeCloseTo(width / 2, 6);
    expect(view.panY + ((top + bottom) / 2) * view.zoom).toBeCloseTo(height / 2, 6);
  });
});
