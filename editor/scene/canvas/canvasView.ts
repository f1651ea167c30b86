// Zoom and pan of the canvas: the stage's top-left corner sits at (panX, panY) in the canvas
// area, drawn at `zoom` screen px per scene px.
import { clampZoom as clampToLimits, zoomAbout } from '../../shell/panZoom';

export const MIN_ZOOM = 0.05;
export const MAX_ZOOM = 4;
export const FIT_MARGIN = 80;
export const GRID_PITCH = 24;

export interface CanvasView { zoom: number; panX: number; panY: number }

const ZOOM_LIMITS = { min: MIN_ZOOM, max: MAX_ZOOM };

export function clampZoom(zoom: number): number {
  return clampToLimits(zoom, ZOOM_LIMITS);
}

/**
 * The view that shows the whole stage in the area, never above 1:1; with the origin guides
 * on, the stage origin sits at the area's centre. Null while the area has no size (not laid
 * out yet): a fit then would mirror the stage. A narrow area still gets a positive zoom.
 */
export function fitToView(areaW: number, areaH: number, canvasW: number, canvasH: number, originGuides: boolean): CanvasView | null {
  if (!(areaW > 0 && areaH > 0) || !(canvasW > 0 && canvasH > 0)) return null;
  const zoom = clampZoom(Math.min((areaW - FIT_MARGIN) / canvasW, (areaH - FIT_MARGIN) / canvasH, 1));
  if (originGuides) return { zoom, panX: areaW / 2, panY: areaH / 2 };
  return {
    zoom,
    panX: Math.max(40, (areaW - canvasW * zoom) / 2),
    panY: Math.max(40, (areaH - canvasH * zoom) / 2),
  };
}

/** One wheel step about the pointer (in area px): the scene point under it stays under it. */
export function wheelZoom(view: CanvasView, pointerX: number, pointerY: number, deltaY: number): CanvasView {
  return zoomAbout(view, { x: pointerX, y: pointerY }, view.zoom * (deltaY < 0 ? 1.1 : 0.9), ZOOM_LIMITS);
}
