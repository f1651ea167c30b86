// The editor's value of a track at a point of its clip. The game never samples: the
// browser's CSS animation does, along the same curves.

import { getAnimatableProperty } from './animatableProperties';
import type { AnimationTrack } from './clipTypes';
import { lerpColor } from './cssColor';
import { solveCubicBezier } from './cubicBezier';

/** The track's value at a time 0..1 of the clip. */
export function sampleTrack(track: AnimationTrack, time: number): number | string {
  const row = getAnimatableProperty(track.property);
  const keys = [...track.keyframes].sort((a, b) => a.time - b.time);
  if (keys.length === 0) return row.defaultValue;
  const first = keys[0];
  const last = keys[keys.length - 1];
  if (keys.length === 1 || time <= first.time) return first.value;
  if (time >= last.time) return last.value;

  const endIndex = keys.findIndex((k) => k.time >= time);
  const start = keys[endIndex - 1];
  const end = keys[endIndex];
  const span = end.time - start.time;
  const progress = span === 0 ? 0 : (time - start.time) / span;
  const [x1, y1, x2, y2] = start.easeOut;
  const eased = solveCubicBezier(x1, y1, x2, y2, progress);
  if (row.kind === 'color') return lerpColor(String(start.value), String(end.value), eased);
  const from = Number(start.value);
  return from + (Number(end.value) - from) * eased;
}
