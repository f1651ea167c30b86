// Pan and zoom of the script graph canvas. A graph point p is drawn at pan + zoom × p.
import { clampZoom, screenToWorld, zoomAbout } from '../../shell/panZoom';

export interface GraphView {
  panX: number;
  panY: number;
  zoom: number;
}

export const MIN_ZOOM = 0.1;
export const MAX_ZOOM = 3;
export const ZOOM_STEP = 1.2;
/** Room left around the graph by Fit, in screen pixels over both sides. */
const FIT_MARGIN = 120;
const FIT_MAX_ZOOM = 1.5;
// A pinch gesture sends small deltas with Ctrl held; a mouse wheel with Ctrl held sends a
// notch of about 100, which the unbounded factor 1 - deltaY × 0.01 would turn into zero or
// less. Bounding the delta keeps one notch to the size of a plain wheel step.
const PINCH_DELTA_LIMIT = 10;

const ZOOM_LIMITS = { min: MIN_ZOOM, max: MAX_ZOOM };

/** The view zoomed to `zoom` about the screen point (px, py) relative to the canvas, which stays put. */
export function zoomAt(view: GraphView, zoom: number, px: number, py: number): GraphView {
  return zoomAbout(view, { x: px, y: py }, zoom, ZOOM_LIMITS);
}

/** The zoom factor of one wheel event. */
export function wheelFactor(deltaY: number, ctrlKey: boolean): number {
  if (!ctrlKey) return deltaY > 0 ? 0.9 : 1.1;
  const bounded = Math.max(-PINCH_DELTA_LIMIT, Math.min(PINCH_DELTA_LIMIT, deltaY));
  return 1 - bounded * 0.01;
}

/** One step of the toolbar's zoom buttons, about the canvas centre. */
export function stepZoom(view: GraphView, direction: 1 | -1, width: number, height: number): GraphView {
  const zoom = direction > 0 ? view.zoom * ZOOM_STEP : view.zoom / ZOOM_STEP;
  return zoomAt(view, zoom, width / 2, height / 2);
}

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The view that shows every box, centred, in a canvas of the given size. */
export function fitView(boxes: readonly Box[], width: number, height: number): GraphView {
  if (boxes.length === 0) return { panX: 0, panY: 0, zoom: 1 };
  const left = Math.min(...boxes.map((box) => box.x));
  const top = Math.min(...boxes.map((box) => box.y));
  const right = Math.max(...boxes.map((box) => box.x + box.width));
  const bottom = Math.max(...boxes.map((box) => box.y + box.height));
  const boxWidth = right - left || 1;
  const boxHeight = bottom - top || 1;
  const zoom = clampZoom(Math.min((width - FIT_MARGIN) / boxWidth, (height - FIT_MARGIN) / boxHeight, FIT_MAX_ZOOM), ZOOM_LIMITS);
  return {
    zoom,
    panX: width / 2 - (left + boxWidth / 2) * zoom,
    panY: height / 2 - (top + boxHeight / 2) * zoom,
  };
}

/** The graph point under a pointer at (clientX, clientY) over a canvas whose corner is at (left, top). */
export function toGraphPoint(view: GraphView, clientX: number, clientY: number, left: number, top: number): { x: number; y: number } {
  return screenToWorld(view, { x: clientX - left, y: clientY - top });
}
