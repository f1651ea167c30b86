// Edits of a clip set that the animation window makes beside plain field writes: names,
// copies, and the change of a clip's length.

import { CLIP_ID_PREFIX, EVENT_ID_PREFIX, KEYFRAME_ID_PREFIX, TRACK_ID_PREFIX, newAnimationId } from '../animationIds';
import type { AnimationClip, AnimatorClipSet, CubicBezierPoints } from '../clipTypes';
import { mergeCloseKeyframes } from '../mergeCloseKeyframes';

export const DURATION_MIN_MS = 500;
export const DURATION_MAX_MS = 6000;
/** Keys no more than this many milliseconds apart merge when the clip's length changes. */
export const DURATION_MERGE_MS = 4;

/** The name itself when no clip has it, else "<name> <n>" with the smallest free n from 2. */
export function uniqueClipName(clips: readonly AnimationClip[], name: string): string {
  const taken = new Set(clips.map((c) => c.name));
  if (!taken.has(name)) return name;
  for (let n = 2; ; n += 1) {
    const candidate = `${name} ${n}`;
    if (!taken.has(candidate)) return candidate;
  }
}

/** A deep copy with fresh ids throughout, named uniquely among the set's clips. */
export function duplicateClip(set: AnimatorClipSet, source: AnimationClip): AnimationClip {
  return {
    ...source,
    id: newAnimationId(CLIP_ID_PREFIX),
    name: uniqueClipName(set.clips, source.name),
    properties: source.properties.map((track) => ({
      ...track,
      id: newAnimationId(TRACK_ID_PREFIX),
      keyframes: track.keyframes.map((key) => ({
        ...key, id: newAnimationId(KEYFRAME_ID_PREFIX), easeOut: [...key.easeOut] as CubicBezierPoints,
      })),
    })),
    events: source.events.map((marker) => ({ ...marker, id: newAnimationId(EVENT_ID_PREFIX) })),
  };
}

/** Removes a clip; when it was the default, the set is left without one. */
export function deleteClip(set: AnimatorClipSet, clipId: string): void {
  set.clips = set.clips.filter((c) => c.id !== clipId);
  if (set.defaultClipId === clipId) set.defaultClipId = null;
}

/**
 * The duration a committed field text asks for, clamped to the field's range; null when the
 * text is not a length at all (cleared, zero, negative or not a number), which leaves the clip alone.
 */
export function committedDuration(value: unknown): number | null {
  const n = typeof value === 'number' ? value : Number(String(value ?? '').trim() || NaN);
  if (!Number.isFinite(n) || n <= 0) return null;
  return Math.min(DURATION_MAX_MS, Math.max(DURATION_MIN_MS, Math.round(n)));
}

const clamp01 = (t: number): number => Math.min(1, Math.max(0, t));

/**
 * Gives the clip a new length while every key and marker keeps its time in milliseconds;
 * those past a shortened end gather at the end, and keys then close together merge.
 * Returns whether anything changed.
 */
export function rescaleClipDuration(clip: AnimationClip, newDurationMs: number): boolean {
  const old = clip.durationMs;
  if (!(newDurationMs > 0) || newDurationMs === old) return false;
  if (old > 0) {
    const factor = old / newDurationMs;
    for (const track of clip.properties) {
      for (const key of track.keyframes) key.time = clamp01(key.time * factor);
      mergeCloseKeyframes(track, DURATION_MERGE_MS / newDurationMs);
    }
    for (const marker of clip.events) marker.time = clamp01(marker.time * factor);
  }
  clip.durationMs = newDurationMs;
  return true;
}
