// The graph editor's value axis: the range shown for a track and its mapping to pixels.

import type { AnimatableProperty } from '../animatableProperties';
import type { AnimationTrack } from '../clipTypes';

export const GRAPH_HEIGHT = 220;
export const VALUE_MARGIN = 0.12;

export interface ValueRange { low: number; high: number }

export function trackValueRange(track: AnimationTrack, row: AnimatableProperty): ValueRange {
  const values = track.keyframes.map((k) => Number(k.value)).filter(Number.isFinite);
  let low = row.defaultMin ?? Math.min(0, ...values);
  let high = row.defaultMax ?? Math.max(1, ...values);
  if (values.length > 0) {
    low = Math.min(low, ...values);
    high = Math.max(high, ...values);
  }
  if (low === high) {
    low -= 1;
    high += 1;
  }
  const margin = (high - low) * VALUE_MARGIN;
  return { low: low - margin, high: high + margin };
}

export function valueToY(value: number, { low, high }: ValueRange): number {
  if (high === low) return GRAPH_HEIGHT / 2;
  return GRAPH_HEIGHT - ((value - low) / (high - low)) * GRAPH_HEIGHT;
}

export function yToValue(y: number, { low, high }: ValueRange): number {
  return low + ((GRAPH_HEIGHT - y) / GRAPH_HEIGHT) * (high - low);
}

export function gridValues({ low, high }: ValueRange): number[] {
  return [0, 1, 2, 3, 4].map((k) => low + ((high - low) * k) / 4);
}

/** Where a dragged control point puts its easing pair: progress clamped, ratio free. */
export function controlPointEase(
  time: number, value: number, ta: number, va: number, tb: number, vb: number,
): [number, number] {
  const span = tb - ta;
  const progress = span === 0 ? 0 : Math.min(1, Math.max(0, (time - ta) / span));
  const rise = vb - va;
  return [progress, rise === 0 ? 0 : (value - va) / rise];
}
