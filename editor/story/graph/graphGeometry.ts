// The chapter graph's geometry: node boxes, edge anchors and curves, arrow heads, zoom and
// pan, the minimap's fit and the positions of nodes the editor places itself. Graph units
// are CSS pixels at zoom 1.
import { screenToWorld, zoomAbout as zoomAboutWithin } from '../../shell/panZoom';

export const NODE_WIDTH = 150;
export const NODE_HEIGHT = 60;
export const NODE_RADIUS = 8;
export const GRID_CELL = 20;
export const ZOOM_MIN = 0.1;
export const ZOOM_MAX = 5;
export const ZOOM_BUTTON_FACTOR = 1.2;
export const MINIMAP_WIDTH = 200;
export const MINIMAP_HEIGHT = 150;
export const MINIMAP_PADDING = 12;
/** A group box must be wider and higher than this to become a group. */
export const GROUP_BOX_MIN = 10;
const CONTROL_PUSH = 50;
const LIVE_CONTROL_MAX = 120;
const ARROW_AT = 0.7;

export interface Point { x: number; y: number }
export interface Box { x: number; y: number; width: number; height: number }
export interface View { panX: number; panY: number; zoom: number }
export type Side = 'right' | 'left' | 'top' | 'bottom';

export const nodeBox = (node: Point): Box => ({ x: node.x, y: node.y, width: NODE_WIDTH, height: NODE_HEIGHT });
export const nodeCentre = (node: Point): Point => ({ x: node.x + NODE_WIDTH / 2, y: node.y + NODE_HEIGHT / 2 });

const ZOOM_LIMITS = { min: ZOOM_MIN, max: ZOOM_MAX };

/** Zooms about a point of the canvas, which stays where it is on screen. */
export function zoomAbout(view: View, point: Point, requestedZoom: number): View {
  return zoomAboutWithin(view, point, requestedZoom, ZOOM_LIMITS);
}

/** The zoom factor of one wheel step; with Ctrl (a trackpad pinch) it follows the delta. */
export function wheelZoomFactor(deltaY: number, ctrlKey: boolean): number {
  if (ctrlKey) return 1 - deltaY * 0.01;
  return deltaY > 0 ? 0.9 : 1.1;
}

/** A point of the canvas (relative to its corner) in graph units. */
export function canvasToGraph(point: Point, view: View): Point {
  return screenToWorld(view, point);
}

/** Zoom 1, the start node's centre at a third of the width and half the height; else no pan. */
export function resetView(start: Point | null, canvasWidth: number, canvasHeight: number): View {
  if (!start) return { panX: 0, panY: 0, zoom: 1 };
  const centre = nodeCentre(start);
  return { panX: canvasWidth / 3 - centre.x, panY: canvasHeight / 2 - centre.y, zoom: 1 };
}

/** The side of a node's box that faces along the angle from its centre to another point. */
export function anchorSide(angle: number): Side {
  const size = Math.abs(angle);
  if (size < Math.PI / 4) return 'right';
  if (size > (3 * Math.PI) / 4) return 'left';
  return angle > 0 ? 'bottom' : 'top';
}

export function sidePoint(node: Point, side: Side): Point {
  switch (side) {
    case 'right': return { x: node.x + NODE_WIDTH, y: node.y + NODE_HEIGHT / 2 };
    case 'left': return { x: node.x, y: node.y + NODE_HEIGHT / 2 };
    case 'top': return { x: node.x + NODE_WIDTH / 2, y: node.y };
    case 'bottom': return { x: node.x + NODE_WIDTH / 2, y: node.y + NODE_HEIGHT };
  }
}

const OUTWARD: Record<Side, Point> = { right: { x: 1, y: 0 }, left: { x: -1, y: 0 }, top: { x: 0, y: -1 }, bottom: { x: 0, y: 1 } };

function push(point: Point, side: Side, by: number): Point {
  return { x: point.x + OUTWARD[side].x * by, y: point.y + OUTWARD[side].y * by };
}

export interface EdgeShape {
  /** SVG path data. */
  path: string;
  arrow: { x: number; y: number; angle: number };
}

function cubicAt(p0: number, p1: number, p2: number, p3: number, t: number): number {
  const u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

function cubicSlope(p0: number, p1: number, p2: number, p3: number, t: number): number {
  const u = 1 - t;
  return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

/** The curve and arrow head of a link from one node box to another, or to itself. */
export function edgeShape(source: Point, target: Point): EdgeShape {
  if (source === target || (source.x === target.x && source.y === target.y)) {
    const sx = source.x + NODE_WIDTH;
    const sy = source.y + 21;
    const tx = source.x + 120;
    const ty = source.y;
    return { path: `M ${sx} ${sy} A 25 25 0 1 0 ${tx} ${ty}`, arrow: { x: sx - 10, y: sy - 49, angle: 170 } };
  }
  const from = nodeCentre(source);
  const to = nodeCentre(target);
  const sourceSide = anchorSide(Math.atan2(to.y - from.y, to.x - from.x));
  const targetSide = anchorSide(Math.atan2(from.y - to.y, from.x - to.x));
  const s = sidePoint(source, sourceSide);
  const e = sidePoint(target, targetSide);
  const c1 = push(s, sourceSide, CONTROL_PUSH);
  const c2 = push(e, targetSide, CONTROL_PUSH);
  const dx = cubicSlope(s.x, c1.x, c2.x, e.x, ARROW_AT);
  const dy = cubicSlope(s.y, c1.y, c2.y, e.y, ARROW_AT);
  return {
    path: `M ${s.x} ${s.y} C ${c1.x} ${c1.y}, ${c2.x} ${c2.y}, ${e.x} ${e.y}`,
    arrow: {
      x: cubicAt(s.x, c1.x, c2.x, e.x, ARROW_AT),
      y: cubicAt(s.y, c1.y, c2.y, e.y, ARROW_AT),
      angle: (Math.atan2(dy, dx) * 180) / Math.PI,
    },
  };
}

/** The triangle of an arrow head, to be drawn translated to the arrow point and rotated. */
export const ARROW_HEAD_POINTS = '8,0 -8,-8 -8,8';

/** The dashed curve of a connection being dragged out of a node's handle. */
export function liveConnectionPath(source: Point, pointer: Point): string {
  const sx = source.x + NODE_WIDTH;
  const sy = source.y + NODE_HEIGHT / 2;
  const k = Math.min(Math.abs(pointer.x - sx) * 0.5, LIVE_CONTROL_MAX);
  return `M ${sx} ${sy} C ${sx + k} ${sy}, ${pointer.x - k} ${pointer.y}, ${pointer.x} ${pointer.y}`;
}

/** The rectangle spanned by two corners, in any order. */
export function boxBetween(a: Point, b: Point): Box {
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(a.x - b.x), height: Math.abs(a.y - b.y) };
}

/** True when two boxes overlap with some area on both axes (touching edges do not count). */
export function boxesOverlap(a: Box, b: Box): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

export function isGroupBoxLargeEnough(box: Box): boolean {
  return box.width > GROUP_BOX_MIN && box.height > GROUP_BOX_MIN;
}

export function tagBlockHeight(tagCount: number): number {
  return Math.ceil(tagCount / 3) * 24 + 8;
}

export function noteBlockHeight(note: string): number {
  const lines = note.split('\n').reduce((sum, line) => sum + Math.max(1, Math.ceil(line.length / 25)), 0);
  return lines * 13 + 8;
}

export interface MinimapFit { scale: number; offsetX: number; offsetY: number }

const MINIMAP_INNER_WIDTH = MINIMAP_WIDTH - 2 * MINIMAP_PADDING;
const MINIMAP_INNER_HEIGHT = MINIMAP_HEIGHT - 2 * MINIMAP_PADDING;

/** How every node box is fitted into the minimap, centred inside its padding. */
export function minimapFit(nodes: readonly Point[]): MinimapFit {
  if (nodes.length === 0) return { scale: 0.1, offsetX: MINIMAP_PADDING, offsetY: MINIMAP_PADDING };
  // One pass over the nodes: the minimap fits the chapter again after every edit.
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const node of nodes) {
    minX = Math.min(minX, node.x);
    minY = Math.min(minY, node.y);
    maxX = Math.max(maxX, node.x + NODE_WIDTH);
    maxY = Math.max(maxY, node.y + NODE_HEIGHT);
  }
  const extentX = maxX - minX || 1;
  const extentY = maxY - minY || 1;
  const scale = Math.min(MINIMAP_INNER_WIDTH / extentX, MINIMAP_INNER_HEIGHT / extentY);
  return {
    scale,
    offsetX: MINIMAP_PADDING + (MINIMAP_INNER_WIDTH - (maxX - minX) * scale) / 2 - minX * scale,
    offsetY: MINIMAP_PADDING + (MINIMAP_INNER_HEIGHT - (maxY - minY) * scale) / 2 - minY * scale,
  };
}

/** How many node boxes one path of the minimap draws. */
export const BOXES_PER_PATH = 100;

/** One path of the minimap's node boxes: their corners in order (x, y, x, y ...) and its path data. */
export interface MinimapPath { corners: readonly number[]; d: string }

/**
 * The node boxes as paths of up to `BOXES_PER_PATH` boxes each, in node order. A path whose
 * boxes all stand where they stood in `previous` is that path itself: after a drag step only
 * the moved boxes' path is written again, and the browser reads one short path.
 */
export function minimapPaths(nodes: readonly Point[], previous: readonly MinimapPath[] = []): MinimapPath[] {
  const paths: MinimapPath[] = [];
  for (let start = 0; start < nodes.length; start += BOXES_PER_PATH) {
    const corners: number[] = [];
    for (let index = start; index < Math.min(start + BOXES_PER_PATH, nodes.length); index++) corners.push(nodes[index].x, nodes[index].y);
    const before = previous[paths.length];
    if (before && before.corners.length === corners.length && before.corners.every((value, index) => Object.is(value, corners[index]))) {
      paths.push(before);
      continue;
    }
    let d = '';
    for (let index = 0; index < corners.length; index += 2) d += `M ${corners[index]} ${corners[index + 1]} h ${NODE_WIDTH} v ${NODE_HEIGHT} h ${-NODE_WIDTH} z `;
    paths.push({ corners, d });
  }
  return paths;
}

/** The part of the graph the main view shows, drawn in minimap coordinates. */
export function minimapViewRect(view: View, canvasWidth: number, canvasHeight: number, fit: MinimapFit): Box {
  return {
    x: (-view.panX / view.zoom) * fit.scale + fit.offsetX,
    y: (-view.panY / view.zoom) * fit.scale + fit.offsetY,
    width: (canvasWidth / view.zoom) * fit.scale,
    height: (canvasHeight / view.zoom) * fit.scale,
  };
}

/** The pan that centres the main view on the graph point under a minimap position. */
export function panFromMinimap(point: Point, fit: MinimapFit, view: View, canvasWidth: number, canvasHeight: number): View {
  const gx = (point.x - fit.offsetX) / fit.scale;
  const gy = (point.y - fit.offsetY) / fit.scale;
  return { zoom: view.zoom, panX: canvasWidth / 2 - gx * view.zoom, panY: canvasHeight / 2 - gy * view.zoom };
}

/** Where the add-node button puts a node: 300 right of and below the graph point at the canvas corner. */
export function addButtonPosition(view: View): Point {
  const corner = canvasToGraph({ x: 0, y: 0 }, view);
  return { x: corner.x + 300, y: corner.y + 300 };
}

/**
 * Where Fix Broken Links puts the node of each distinct broken target: a column 200 right
 * of the node, 90 apart, centred on the count of all broken entries.
 */
export function brokenLinkPositions(node: Point, brokenLinks: readonly string[]): { target: string; x: number; y: number }[] {
  const distinct = [...new Set(brokenLinks)];
  const n = brokenLinks.length;
  return distinct.map((target, k) => ({ target, x: node.x + 200, y: node.y + 90 * k - 45 * n + 45 }));
}

export function distance(a: Point, b: Point): number {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

export function midpoint(a: Point, b: Point): Point {
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

/**
 * How far past the canvas's edges nodes are still drawn, as a share of the canvas, so a short
 * pan reveals drawn nodes. Kept small: every node and link drawn is styled, laid out and painted
 * again when the canvas re-renders, and in a dense chapter half a canvas on each side drew
 * four times what the canvas shows.
 */
export const DRAWN_MARGIN = 0.1;
/** Room for what a node draws outside its box: the start badge above, tags and a note below. */
const NODE_OVERHANG = 200;

/**
 * The part of the graph the canvas shows, widened by the margin, in graph units; null while
 * the canvas has no size yet (then everything is drawn).
 */
export function drawnArea(view: View, width: number, height: number): Box | null {
  if (width <= 0 || height <= 0 || view.zoom <= 0) return null;
  const marginX = (width * DRAWN_MARGIN) / view.zoom;
  const marginY = (height * DRAWN_MARGIN) / view.zoom;
  return {
    x: -view.panX / view.zoom - marginX - NODE_OVERHANG,
    y: -view.panY / view.zoom - marginY - NODE_OVERHANG,
    width: width / view.zoom + 2 * marginX + 2 * NODE_OVERHANG,
    height: height / view.zoom + 2 * marginY + 2 * NODE_OVERHANG,
  };
}

/** True when the node's box overlaps the area; `boxesOverlap` of its box, without making one (it runs for every node). */
export function nodeInArea(node: Point, area: Box): boolean {
  return node.x < area.x + area.width && area.x < node.x + NODE_WIDTH && node.y < area.y + area.height && area.y < node.y + NODE_HEIGHT;
}

/** True when a link between the two nodes may cross the area: their joint box overlaps it. */
export function linkNearArea(source: Point, target: Point, area: Box): boolean {
  const x = Math.min(source.x, target.x);
  const y = Math.min(source.y, target.y);
  const width = Math.max(source.x, target.x) + NODE_WIDTH - x;
  const height = Math.max(source.y, target.y) + NODE_HEIGHT - y;
  // `boxesOverlap` of the joint box, written out: it runs for every link of the chapter.
  return x < area.x + area.width && area.x < x + width && y < area.y + area.height && area.y < y + height;
}
