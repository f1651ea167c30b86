// Pan and zoom of a flat view: a world point p is drawn on screen at pan + zoom × p, the
// zoom kept within the view's own limits. Each view (scene canvas, chapter graph, script
// graph, image viewer, timeline) passes its limits and keeps its own steps and fits.

export interface PanZoom { zoom: number; panX: number; panY: number }
export interface ZoomLimits { readonly min: number; readonly max: number }
export interface PlanePoint { x: number; y: number }

export function clampZoom(zoom: number, limits: ZoomLimits): number {
  return Math.min(limits.max, Math.max(limits.min, zoom));
}

/**
 * The view at a new zoom about a screen point, which stays where it is. The pan follows the
 * zoom actually reached, so a clamped zoom does not slide the view.
 */
export function zoomAbout(view: PanZoom, point: PlanePoint, requestedZoom: number, limits: ZoomLimits): PanZoom {
  const zoom = clampZoom(requestedZoom, limits);
  const ratio = zoom / view.zoom;
  return { zoom, panX: point.x - (point.x - view.panX) * ratio, panY: point.y - (point.y - view.panY) * ratio };
}

/** The world point drawn at a screen point. */
export function screenToWorld(view: PanZoom, point: PlanePoint): PlanePoint {
  return { x: (point.x - view.panX) / view.zoom, y: (point.y - view.panY) / view.zoom };
}
