import { describe, expect, it } from 'vitest';
import { makeNodeIn } from '../nodeFactory';
import { resolveNodeRects } from '../nodeRects';
import { createSceneRoot } from '../sceneFile';
import { hitList } from './canvasPicking';
import { fitToView, wheelZoom } from './canvasView';
import { snapDelta, snapMoveRect, snapValue } from './snapping';
import { resizeStep, rotationAfter, spawnOffsetAfter, type ResizeContext, type ResizeHandle } from './transformMath';

const ctx = (over: Partial<ResizeContext> = {}): ResizeContext => ({
  zoom: 1, rotation: 0, originX: 0.5, originY: 0.5, keepAspect: false, aspect: 1, snap: null, ...over,
});

describe('snapping', () => {
  it.each<[number[], number[], number, number]>([
    [[5], [0, 100], 8, -5],
    [[8], [0], 8, 0], // the threshold itself does not snap
    [[3, 97], [0, 100], 8, -3], // a tie keeps the first pair
    [[50], [0, 100], 8, 0],
    [[10, 95], [0, 100], 8, 5],
  ])('snapDelta(%j, %j, %i) is %d', (values, targets, threshold, delta) => {
    expect(snapDelta(values, targets, threshold)).toBe(delta);
  });

  it('snaps a value and a moved rectangle by its edges or centre, the threshold shrinking with zoom', () => {
    expect(snapValue(1273, [0, 1280], 8)).toBe(1280);
    expect(snapMoveRect(100, 50, 6, 300, [0, 1280], [0, 720], 1)).toEqual({ dx: -6, dy: 0 });
    expect(snapMoveRect(100, 50, 6, 300, [0, 1280], [0, 720], 2)).toEqual({ dx: 0, dy: 0 });
    expect(snapMoveRect(100, 50, 587, 670, [640], [0, 720], 1)).toEqual({ dx: 3, dy: 0 });
  });
});

describe('resizing', () => {
  const start = { x: 100, y: 100, w: 30, h: 30 };
  it.each<[ResizeHandle, number, number, { x: number; y: number; w: number; h: number }]>([
    ['br', 20, 10, { x: 100, y: 100, w: 50, h: 40 }],
    ['bl', 10, 10, { x: 110, y: 100, w: 20, h: 40 }],
    ['tr', 10, -10, { x: 100, y: 90, w: 40, h: 40 }],
    ['tl', -10, -20, { x: 90, y: 80, w: 40, h: 50 }],
    ['t', 0, 5, { x: 100, y: 105, w: 30, h: 25 }],
    ['b', 0, 5, { x: 100, y: 100, w: 30, h: 35 }],
    ['r', 5, 0, { x: 100, y: 100, w: 35, h: 30 }],
    // The left edge follows the pointer while the width stops at 10 px.
    ['l', 50, 0, { x: 150, y: 100, w: 10, h: 30 }],
  ])('the %s handle by (%i, %i)', (handle, dx, dy, expected) => {
    expect(resizeStep(start, handle, dx, dy, ctx())).toEqual(expected);
  });

  it('keeps the aspect of a 200 × 100 node with Shift on a corner', () => {
    const next = resizeStep({ x: 0, y: 0, w: 200, h: 100 }, 'br', 60, 5, ctx({ keepAspect: true, aspect: 2 }));
    expect(next.w / next.h).toBeCloseTo(2);
    expect(next.w).toBe(260);
  });

  it('turns the drag into the node\'s axes and keeps a rotated node\'s fixed corner in place', () => {
    const rect = { x: 0, y: 0, w: 100, h: 50 };
    const context = ctx({ rotation: 90 });
    // Rotated a quarter turn, dragging down the screen grows the width.
    const next = resizeStep(rect, 'r', 0, 20, context);
    expect(next.w).toBeCloseTo(120);
    const corner = (r: typeof rect) => {
      // The top-left corner on screen: rotated about the origin at the centre.
      const cx = r.x + r.w / 2;
      const cy = r.y + r.h / 2;
      return [cx - (-r.h / 2), cy + (-r.w / 2)];
    };
    const [ax, ay] = corner(rect);
    const [bx, by] = corner(next);
    expect(bx).toBeCloseTo(ax);
    expect(by).toBeCloseTo(ay);
  });

  it('snaps a dragged right edge to the stage edge', () => {
    const snap = { parentAbsX: 0, parentAbsY: 0, targetsX: [0, 1280], targetsY: [0, 720] };
    expect(resizeStep({ x: 1000, y: 0, w: 270, h: 50 }, 'r', 4, 0, ctx({ snap })).w).toBe(280);
  });
});

describe('rotating and the spawn area', () => {
  it.each([
    [170, 20, false, -170],
    [0, 37, true, 30],
    [-170, -20, false, 170],
    [0, 180, false, -180],
  ])('%d turned by %d (Shift %s) is %d', (atPress, turned, shift, expected) => {
    expect(rotationAfter(atPress, turned, shift)).toBe(expected);
  });

  it('moves the spawn centre in percent of the node, from 50 and within 0..100', () => {
    expect(spawnOffsetAfter({ x: undefined, y: undefined }, 20, -10, 1, 200, 100)).toEqual({ x: 60, y: 40 });
    expect(spawnOffsetAfter({ x: 90, y: 5 }, 400, -400, 2, 200, 100)).toEqual({ x: 100, y: 0 });
  });
});

describe('the view', () => {
  it('fits a 1280 × 720 stage into a 1000 × 600 area, centred or around the origin', () => {
    expect(fitToView(1000, 600, 1280, 720, false)).toEqual({ zoom: 0.71875, panX: 40, panY: 41.25 });
    expect(fitToView(1000, 600, 1280, 720, true)).toEqual({ zoom: 0.71875, panX: 500, panY: 300 });
  });

  it('never fits to a zero or negative zoom, and not at all before the area has a size', () => {
    expect(fitToView(60, 60, 1280, 720, false)?.zoom).toBe(0.05);
    expect(fitToView(0, 0, 1280, 720, false)).toBeNull();
  });

  it('zooms about the pointer within 0.05 and 4', () => {
    const view = wheelZoom({ zoom: 1, panX: 0, panY: 0 }, 100, 100, -1);
    expect(view).toEqual({ zoom: 1.1, panX: expect.closeTo(-10), panY: expect.closeTo(-10) });
    let zoom = { zoom: 1, panX: 0, panY: 0 };
    for (let i = 0; i < 100; i++) zoom = wheelZoom(zoom, 0, 0, -1);
    expect(zoom.zoom).toBe(4);
    for (let i = 0; i < 200; i++) zoom = wheelZoom(zoom, 0, 0, 1);
    expect(zoom.zoom).toBe(0.05);
  });
});

describe('picking', () => {
  it('lists stacked nodes top-most first, by zIndex, then later in the tree; hidden and locked ones are left out', () => {
    const root = createSceneRoot();
    const [a, b, c, d] = ['container', 'text', 'image', 'text'].map((type) => makeNodeIn(root, type, 0, 0));
    c.visible = false;
    d.locked = true;
    root.children.push(a, b, c, d);
    const rects = resolveNodeRects(root, 1280, 720);
    expect(hitList(root, rects, 10, 10)).toEqual([b.id, a.id]);
    a.zIndex = 2;
    expect(hitList(root, rects, 10, 10)).toEqual([a.id, b.id]);
    expect(hitList(root, rects, 5000, 10)).toEqual([]);
  });
});
