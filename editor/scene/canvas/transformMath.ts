// Resizing, rotating and moving a particle spawn area from handle drags on the canvas.
import { SNAP_THRESHOLD, snapValue } from './snapping';

export type ResizeHandle = 'tl' | 'tr' | 'bl' | 'br' | 't' | 'r' | 'b' | 'l';
export const RESIZE_HANDLES: readonly ResizeHandle[] = ['tl', 'tr', 'bl', 'br', 't', 'r', 'b', 'l'];
export const MIN_NODE_SIZE = 10;

export interface WorkRect { x: number; y: number; w: number; h: number }

export interface ResizeContext {
  zoom: number;
  /** The node's rotation in degrees. */
  rotation: number;
  /** The transform origin as fractions of the size. */
  originX: number;
  originY: number;
  keepAspect: boolean;
  /** Width / height when the resize began. */
  aspect: number;
  /** Snapping, when on: the parent's absolute offset and the targets in stage px. */
  snap: { parentAbsX: number; parentAbsY: number; targetsX: number[]; targetsY: number[] } | null;
}

const RIGHT: ReadonlySet<ResizeHandle> = new Set(['r', 'br', 'tr']);
const LEFT: ReadonlySet<ResizeHandle> = new Set(['l', 'bl', 'tl']);
const BOTTOM: ReadonlySet<ResizeHandle> = new Set(['b', 'br', 'bl']);
const TOP: ReadonlySet<ResizeHandle> = new Set(['t', 'tr', 'tl']);
const CORNERS: ReadonlySet<ResizeHandle> = new Set(['tl', 'tr', 'bl', 'br']);

/** The working rectangle after one drag step of a handle by (dx, dy) screen px. */
export function resizeStep(rect: WorkRect, handle: ResizeHandle, dx: number, dy: number, ctx: ResizeContext): WorkRect {
  const theta = (ctx.rotation * Math.PI) / 180;
  const cos = Math.cos(theta);
  const sin = Math.sin(theta);
  const ldx = (dx * cos + dy * sin) / ctx.zoom;
  const ldy = (-dx * sin + dy * cos) / ctx.zoom;
  let { x, y, w, h } = rect;
  const right = rect.x + rect.w;
  const bottom = rect.y + rect.h;
  if (RIGHT.has(handle)) w = Math.max(MIN_NODE_SIZE, rect.w + ldx);
  if (LEFT.has(handle)) w = Math.max(MIN_NODE_SIZE, rect.w - ldx);
  if (BOTTOM.has(handle)) h = Math.max(MIN_NODE_SIZE, rect.h + ldy);
  if (TOP.has(handle)) h = Math.max(MIN_NODE_SIZE, rect.h - ldy);
  if (ctx.keepAspect && CORNERS.has(handle)) {
    const aspect = ctx.aspect > 0 && Number.isFinite(ctx.aspect) ? ctx.aspect : 1;
    if (Math.abs(w - rect.w) >= Math.abs(h - rect.h)) h = w / aspect;
    else w = h * aspect;
  }
  // A corner keeps its opposite corner; a side handle's edge follows the pointer.
  if (handle === 'l') x = rect.x + ldx;
  else if (LEFT.has(handle)) x = right - w;
  if (handle === 't') y = rect.y + ldy;
  else if (TOP.has(handle)) y = bottom - h;
  if (ctx.snap && !ctx.keepAspect) {
    const threshold = SNAP_THRESHOLD / ctx.zoom;
    const { parentAbsX: px, parentAbsY: py, targetsX, targetsY } = ctx.snap;
    if (RIGHT.has(handle)) w = Math.max(MIN_NODE_SIZE, snapValue(px + x + w, targetsX, threshold) - px - x);
    if (LEFT.has(handle)) {
      const delta = snapValue(px + x, targetsX, threshold) - (px + x);
      const nextW = Math.max(MIN_NODE_SIZE, w - delta);
      x += w - nextW;
      w = nextW;
    }
    if (BOTTOM.has(handle)) h = Math.max(MIN_NODE_SIZE, snapValue(py + y + h, targetsY, threshold) - py - y);
    if (TOP.has(handle)) {
      const delta = snapValue(py + y, targetsY, threshold) - (py + y);
      const nextH = Math.max(MIN_NODE_SIZE, h - delta);
      y += h - nextH;
      h = nextH;
    }
  }
  if (ctx.rotation) {
    // A rotated node turns about its origin; shift it so its fixed corner stays on screen.
    const dX = (rect.x + ctx.originX * rect.w) - (x + ctx.originX * w);
    const dY = (rect.y + ctx.originY * rect.h) - (y + ctx.originY * h);
    x += dX * (1 - cos) + dY * sin;
    y += -dX * sin + dY * (1 - cos);
  }
  return { x, y, w, h };
}

/** Wraps an angle in degrees into -180..180. */
export function wrapDegrees(r: number): number {
  return (((r + 180) % 360) + 360) % 360 - 180;
}

/** The rotation after turning by `turned` degrees from `atPress`; with snap, to a multiple of 15. */
export function rotationAfter(atPress: number, turned: number, snap15: boolean): number {
  const raw = atPress + turned;
  return wrapDegrees(snap15 ? Math.round(raw / 15) * 15 : raw);
}

/** The spawn area's centre after a drag, in percent of the node, kept within it. */
export function spawnOffsetAfter(
  offset: { x: number | undefined; y: number | undefined }, dx: number, dy: number, zoom: number, w: number, h: number,
): { x: number; y: number } {
  const clamp = (v: number) => Math.min(100, Math.max(0, v));
  return {
    x: clamp((offset.x ?? 50) + (dx / zoom / w) * 100),
    y: clamp((offset.y ?? 50) + (dy / zoom / h) * 100),
  };
}
