// Zoom and pan of the image viewer. The picture is centred in the content area, moved by the
// pan and scaled by the zoom about its own centre.
import { clampZoom as clampToLimits, zoomAbout } from '../panZoom';

export const ZOOM_MIN = 0.05;
export const ZOOM_MAX = 16;
export const ZOOM_IN = 1.15;
export const ZOOM_OUT = 0.85;
export const PRESET_ZOOMS = [25, 50, 100, 200, 400] as const;
const FIT_MARGIN = 32;

export interface ImageView {
  zoom: number;
  panX: number;
  panY: number;
}

export interface Size {
  width: number;
  height: number;
}

const ZOOM_LIMITS = { min: ZOOM_MIN, max: ZOOM_MAX };

export function clampZoom(zoom: number): number {
  return clampToLimits(zoom, ZOOM_LIMITS);
}

/**
 * The view at a new zoom. With a pointer (its offset from the content area's centre) the point
 * under it stays put; without one only the zoom changes.
 */
export function zoomTo(view: ImageView, zoom: number, pointer?: { x: number; y: number }): ImageView {
  if (!pointer || view.zoom === 0) return { ...view, zoom: clampZoom(zoom) };
  return zoomAbout(view, pointer, zoom, ZOOM_LIMITS);
}

/** The whole picture inside the area with a margin, never enlarged past its natural size. */
export function fitView(area: Size, natural: Size): ImageView {
  if (natural.width <= 0 || natural.height <= 0) return { zoom: 1, panX: 0, panY: 0 };
  const zoom = Math.min(1, (area.width - FIT_MARGIN) / natural.width, (area.height - FIT_MARGIN) / natural.height);
  return { zoom: clampZoom(zoom), panX: 0, panY: 0 };
}

/** The zoom one wheel notch gives: out when the wheel moves down, in otherwise. */
export function wheelZoom(zoom: number, deltaY: number): number {
  return zoom * (deltaY > 0 ? ZOOM_OUT : ZOOM_IN);
}

export function zoomPercent(zoom: number): number {
  return Math.round(zoom * 100);
}

const VIDEO_EXTENSIONS = new Set(['mp4', 'webm', 'ogv']);

export function isVideoFile(fileName: string): boolean {
  const dot = fileName.lastIndexOf('.');
  return dot >= 0 && VIDEO_EXTENSIONS.has(fileName.slice(dot + 1).toLowerCase());
}

export function naturalSizeText(size: Size): string {
  return `${size.width} × ${size.height}px`;
}
