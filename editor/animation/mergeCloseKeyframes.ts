// Keeps keyframes of a track from piling up on one spot (after a drag or a snap).

import type { AnimationTrack } from './clipTypes';

/**
 * Drops every keyframe lying no more than minGap (a fraction of the clip) after the last
 * kept one; the preferred keyframe instead takes the place of that kept one. Returns
 * whether anything was dropped; only then are the track's keyframes replaced.
 */
export function mergeCloseKeyframes(track: AnimationTrack, minGap: number, preferredKeyId?: string): boolean {
  if (!(minGap > 0) || track.keyframes.length < 2) return false;
  const sorted = [...track.keyframes].sort((a, b) => a.time - b.time);
  const kept = [sorted[0]];
  let dropped = false;
  for (const key of sorted.slice(1)) {
    const lastIndex = kept.length - 1;
    if (key.time - kept[lastIndex].time <= minGap) {
      dropped = true;
      if (preferredKeyId !== undefined && key.id === preferredKeyId) kept[lastIndex] = key;
    } else {
      kept.push(key);
    }
  }
  if (dropped) track.keyframes = kept;
  return dropped;
}
