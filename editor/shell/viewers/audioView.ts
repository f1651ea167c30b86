// The audio editor's read-outs and its waveform height.
import { kilobytesOrMegabytes } from '../sizeText';

/** m:ss.mmm, each part rounded down; anything not a finite, non-negative time is 0:00.000. */
export function formatAudioTime(seconds: number): string {
  if (!Number.isFinite(seconds) || seconds < 0) return '0:00.000';
  const totalMs = Math.floor(seconds * 1000 + 1e-6);
  const minutes = Math.floor(totalMs / 60000);
  const secs = Math.floor((totalMs % 60000) / 1000);
  const ms = totalMs % 1000;
  return `${minutes}:${String(secs).padStart(2, '0')}.${String(ms).padStart(3, '0')}`;
}

/** The size and media type under the file name ("2.86 MB · audio/mpeg"). */
export function audioMetaText(size: number, type: string): string {
  return `${kilobytesOrMegabytes(size)} · ${type || 'audio'}`;
}

const AREA_MARGIN = 24;
const MIN_HEIGHT = 40;
const HEIGHT_BEFORE_LAYOUT = 120;

/** The waveform fills its area less a margin, never below 40 pixels; 120 before the area exists. */
export function waveformHeight(areaHeight: number | null): number {
  if (areaHeight === null) return HEIGHT_BEFORE_LAYOUT;
  return Math.max(MIN_HEIGHT, areaHeight - AREA_MARGIN);
}

/** The time under the pointer across the waveform. */
export function hoverTime(pointerX: number, left: number, width: number, duration: number): number {
  if (width <= 0) return 0;
  return ((pointerX - left) / width) * duration;
}

/**
 * A colour a canvas can draw: "var(--name, fallback)" becomes the variable's current value
 * (through `lookup`), or the fallback when the variable is unset; other colours pass through.
 */
export function resolveCssColor(color: string, lookup: (name: string) => string): string {
  const match = /^\s*var\(\s*(--[\w-]+)\s*(?:,\s*([^)]*\)?)\s*)?\)\s*$/.exec(color);
  if (!match) return color;
  const value = lookup(match[1]).trim();
  return value || (match[2]?.trim() ?? color);
}
