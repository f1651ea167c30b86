// The timeline's mapping between milliseconds, clip fractions and pixels, and its ruler ticks.
import { clampZoom as clampToLimits } from '../../shell/panZoom';

export const ZOOM_MIN = 0.01;
export const ZOOM_MAX = 2;
export const ZOOM_INITIAL = 0.15;
export const ZOOM_STEP = 0.7;
export const CONTENT_END_PX = 6;
export const TICK_MIN_PX = 60;
export const TICK_STEPS_MS: readonly number[] = [10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000, 10000, 30000];

const ZOOM_LIMITS = { min: ZOOM_MIN, max: ZOOM_MAX };

/** The timeline's zoom is its scale in px per ms. */
export const clampZoom = (pxPerMs: number): number => clampToLimits(pxPerMs, ZOOM_LIMITS);

export function msToPx(ms: number, pxPerMs: number): number {
  return ms * pxPerMs;
}

export function pxToMs(px: number, pxPerMs: number, durationMs: number): number {
  return Math.min(durationMs, Math.max(0, px / pxPerMs));
}

export function timeToPx(time: number, pxPerMs: number, durationMs: number): number {
  return msToPx(time * durationMs, pxPerMs);
}

export function pxToTime(px: number, pxPerMs: number, durationMs: number): number {
  return durationMs > 0 ? pxToMs(px, pxPerMs, durationMs) / durationMs : 0;
}

/** The first step whose width is at least 60 px, else the largest. */
export function tickStepMs(pxPerMs: number): number {
  return TICK_STEPS_MS.find((step) => step * pxPerMs >= TICK_MIN_PX) ?? TICK_STEPS_MS[TICK_STEPS_MS.length - 1];
}

export function tickLabel(ms: number): string {
  if (ms < 1000) return `${ms}ms`;
  const seconds = ms / 1000;
  return Number.isInteger(seconds) ? `${seconds}s` : `${seconds.toFixed(1)}s`;
}

export interface Tick { ms: number; px: number; label: string }

export function rulerTicks(durationMs: number, pxPerMs: number): Tick[] {
  const step = tickStepMs(pxPerMs);
  const ticks: Tick[] = [];
  for (let ms = 0; ms <= durationMs; ms += step) ticks.push({ ms, px: msToPx(ms, pxPerMs), label: tickLabel(ms) });
  return ticks;
}

/** The zoom that keeps a clip at least as wide as the view. */
export function fittedZoom(pxPerMs: number, viewportPx: number, durationMs: number): number {
  if (!(durationMs > 0)) return pxPerMs;
  const least = viewportPx / durationMs;
  return pxPerMs < least ? clampZoom(least) : pxPerMs;
}
