import { describe, expect, it } from 'vitest';
import {
  addButtonPosition, anchorSide, boxesOverlap, brokenLinkPositions, drawnArea, edgeShape, isGroupBoxLargeEnough, linkNearArea,
  liveConnectionPath, minimapFit, minimapPaths, minimapViewRect, nodeBox, nodeInArea, noteBlockHeight, panFromMinimap, resetView, tagBlockHeight, wheelZoomFactor, zoomAbout,
} from './graphGeometry';

const close = (value: number, expected: number) => expect(value).toBeCloseTo(expected, 6);

describe('chapter graph geometry', () => {
  it.each([
    [0, 'right'], [Math.PI / 4 - 0.01, 'right'], [Math.PI / 4, 'bottom'], [Math.PI / 2, 'bottom'],
    [(3 * Math.PI) / 4, 'bottom'], [(3 * Math.PI) / 4 + 0.01, 'left'], [-Math.PI, 'left'],
    [-Math.PI / 2, 'top'], [-Math.PI / 4, 'top'],
  ])('an angle of %f leaves by the %s side', (angle, side) => {
    expect(anchorSide(angle)).toBe(side);
  });

  it.each([
    // Straight to the right: right middle to left middle, arrow on the line, pointing right.
    [{ x: 0, y: 0 }, { x: 400, y: 0 }, 'M 150 30 C 200 30, 350 30, 400 30', { x: 333.4, y: 30, angle: 0 }],
    // Straight down: bottom middle to top middle.
    [{ x: 0, y: 0 }, { x: 0, y: 300 }, 'M 75 60 C 75 110, 75 250, 75 300', { x: 75, y: 235.56, angle: 90 }],
    // Up and to the left: the target sits above, so the top and bottom edges are used.
    [{ x: 0, y: 300 }, { x: -50, y: 0 }, 'M 75 300 C 75 250, 25 110, 25 60', { x: 35.8, y: 124.44, angle: -103.451299 }],
  ])('links %j to %j along a curve with its arrow at t = 0.7', (source, target, path, arrow) => {
    const shape = edgeShape(source, target);
    expect(shape.path).toBe(path);
    close(shape.arrow.x, arrow.x);
    close(shape.arrow.y, arrow.y);
    expect(shape.arrow.angle).toBeCloseTo(arrow.angle, 4);
  });

  it('draws a self-link as a loop over the right end with its arrow at 170°', () => {
    const node = { x: 10, y: 20 };
    expect(edgeShape(node, node)).toEqual({ path: 'M 160 41 A 25 25 0 1 0 130 20', arrow: { x: 150, y: -8, angle: 170 } });
  });

  it('draws a live connection with its control points at most 120 out', () => {
    expect(liveConnectionPath({ x: 0, y: 0 }, { x: 250, y: 100 })).toBe('M 150 30 C 200 30, 200 100, 250 100');
    expect(liveConnectionPath({ x: 0, y: 0 }, { x: 1150, y: 30 })).toBe('M 150 30 C 270 30, 1030 30, 1150 30');
  });

  it('zooms about a point that stays put, within 10 % and 500 %', () => {
    const view = { panX: 100, panY: 50, zoom: 1 };
    expect(zoomAbout(view, { x: 300, y: 250 }, 2)).toEqual({ panX: -100, panY: -150, zoom: 2 });
    const most = zoomAbout({ panX: 0, panY: 0, zoom: 4 }, { x: 100, y: 100 }, 4 * 1.1 * 1.1 * 1.1);
    expect(most.zoom).toBe(5);
    // The point under the pointer keeps its graph position even when the zoom is clamped.
    close((100 - most.panX) / most.zoom, 25);
    expect(zoomAbout({ panX: 0, panY: 0, zoom: 0.1 }, { x: 0, y: 0 }, 0.09).zoom).toBe(0.1);
  });

  it.each([
    [100, false, 0.9], [-3, false, 1.1], [0, false, 1.1], [10, true, 0.9], [-20, true, 1.2],
  ])('a wheel delta of %d (ctrl %s) zooms by %f', (deltaY, ctrl, factor) => {
    close(wheelZoomFactor(deltaY, ctrl), factor);
  });

  it('resets the view to the start node at a third of the width and half the height', () => {
    expect(resetView({ x: 100, y: 40 }, 900, 400)).toEqual({ panX: 300 - 175, panY: 200 - 70, zoom: 1 });
    expect(resetView(null, 900, 400)).toEqual({ panX: 0, panY: 0, zoom: 1 });
  });

  it('fits every node into the minimap and maps the view and a press back', () => {
    const fit = minimapFit([{ x: 0, y: 0 }, { x: 850, y: 0 }]);
    // 1000 × 60 graph units into 176 × 126: the width decides.
    close(fit.scale, 0.176);
    close(fit.offsetX, 12);
    close(fit.offsetY, 12 + (126 - 60 * 0.176) / 2);
    expect(minimapFit([])).toEqual({ scale: 0.1, offsetX: 12, offsetY: 12 });
    // One node: both extents are the box itself, never zero.
    close(minimapFit([{ x: 0, y: 0 }]).scale, 176 / 150);
    const view = { panX: -100, panY: 0, zoom: 2 };
    const rect = minimapViewRect(view, 800, 400, fit);
    close(rect.x, 50 * 0.176 + fit.offsetX);
    close(rect.width, 400 * 0.176);
    const centred = panFromMinimap({ x: fit.offsetX + 500 * fit.scale, y: fit.offsetY + 30 * fit.scale }, fit, view, 800, 400);
    close(centred.panX, 400 - 1000);
    close(centred.panY, 200 - 60);
  });

  it('places the nodes of broken links in a column beside the node', () => {
    expect(brokenLinkPositions({ x: 0, y: 0 }, ['cave', 'cave', 'well'])).toEqual([
      { target: 'cave', x: 200, y: -90 }, { target: 'well', x: 200, y: 0 },
    ]);
    expect(brokenLinkPositions({ x: 10, y: 20 }, ['Dark Cave'])).toEqual([{ target: 'Dark Cave', x: 210, y: 20 }]);
  });

  it.each([
    [{ x: 0, y: 0, width: 11, height: 11 }, true], [{ x: 0, y: 0, width: 10, height: 50 }, false], [{ x: 0, y: 0, width: 50, height: 10 }, false],
  ])('a group box %j becomes a group: %s', (box, large) => {
    expect(isGroupBoxLargeEnough(box)).toBe(large);
  });

  it('sizes the tag and note blocks and the add-node spot', () => {
    expect([tagBlockHeight(1), tagBlockHeight(3), tagBlockHeight(4)]).toEqual([32, 32, 56]);
    expect(noteBlockHeight(`${'a'.repeat(26)}\n\nshort`)).toBe(4 * 13 + 8);
    expect(addButtonPosition({ panX: -200, panY: 100, zoom: 2 })).toEqual({ x: 400, y: 250 });
  });

  it('draws the nodes near what the canvas shows, at any pan and zoom', () => {
    expect(drawnArea({ panX: 0, panY: 0, zoom: 1 }, 0, 600)).toBeNull();
    const cases = [{ panX: 0, panY: 0, zoom: 1 }, { panX: -5000, panY: 2000, zoom: 0.5 }, { panX: 300, panY: -900, zoom: 3 }];
    for (const view of cases) {
      const area = drawnArea(view, 800, 600)!;
      // Each corner of the canvas, and a node whose box only just shows at the top-left one.
      for (const [cx, cy] of [[0, 0], [800, 0], [0, 600], [800, 600]]) {
        const point = { x: (cx - view.panX) / view.zoom, y: (cy - view.panY) / view.zoom };
        expect(boxesOverlap(nodeBox({ x: point.x - 149, y: point.y - 59 }), area)).toBe(true);
        expect(nodeInArea({ x: point.x - 149, y: point.y - 59 }, area)).toBe(true);
      }
      // A node a whole canvas and more beyond the right edge is left out.
      const beyond = { x: (800 * 2.5 - view.panX) / view.zoom + 250, y: -view.panY / view.zoom };
      expect(boxesOverlap(nodeBox(beyond), area)).toBe(false);
      expect(nodeInArea(beyond, area)).toBe(false);
    }
  });

  it('draws the minimap boxes a hundred to a path and writes again only the paths whose boxes moved', () => {
    const nodes = Array.from({ length: 250 }, (_, index) => ({ x: index * 10, y: index % 7 }));
    const paths = minimapPaths(nodes);
    expect(paths.map((path) => path.d.split('M').length - 1)).toEqual([100, 100, 50]);
    expect(paths[0].d.startsWith('M 0 0 h 150 v 60 h -150 z M 10 1 h 150 v 60 h -150 z ')).toBe(true);
    // One box of the second path moved: that path is written again, the others are the same ones.
    const moved = nodes.map((node, index) => (index === 120 ? { x: 5.5, y: -3 } : node));
    const after = minimapPaths(moved, paths);
    expect(after[0]).toBe(paths[0]);
    expect(after[2]).toBe(paths[2]);
    expect(after[1].d).toContain('M 5.5 -3 h 150');
    expect(after[1].d).not.toContain('M 1200 ');
    // A node gone shortens the last path; none at all draws none.
    expect(minimapPaths(nodes.slice(0, 249), paths)[2].d.split('M').length - 1).toBe(49);
    expect(minimapPaths([], paths)).toEqual([]);
  });

  it('draws a link whose nodes both lie outside the area when it crosses it', () => {
    const area = { x: 0, y: 0, width: 100, height: 100 };
    expect(linkNearArea({ x: -1000, y: 20 }, { x: 1000, y: 20 }, area)).toBe(true);
    expect(linkNearArea({ x: -1000, y: 500 }, { x: 1000, y: 600 }, area)).toBe(false);
    expect(linkNearArea({ x: 200, y: -50 }, { x: 200, y: 300 }, area)).toBe(false);
  });
});
