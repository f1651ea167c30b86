// Keyframe edits shared by the dope sheet and the graph editor: selection keys, moving,
// range scaling, copy and paste, duplicate and delete.

import { KEYFRAME_ID_PREFIX, newAnimationId } from '../animationIds';
import type { AnimationClip, AnimationKeyframe, AnimationTrack, CubicBezierPoints } from '../clipTypes';
import { DEFAULT_EASE } from '../clipFactories';
import { mergeCloseKeyframes } from '../mergeCloseKeyframes';
import { sampleTrack } from '../sampleTrack';

export const MERGE_PX = 8;
export const DUPLICATE_PX = 24;
export const MIN_RANGE = 0.001;
export const CLICK_TOLERANCE_PX = 2;

/** A selected key as "<trackId>:<keyId>". */
export type KeyRef = string;
export const keyRef = (trackId: string, keyId: string): KeyRef => `${trackId}:${keyId}`;

export interface SelectedKey { track: AnimationTrack; key: AnimationKeyframe }

export function selectedKeys(clip: AnimationClip, selection: ReadonlySet<KeyRef>): SelectedKey[] {
  const found: SelectedKey[] = [];
  for (const track of clip.properties) {
    for (const key of track.keyframes) if (selection.has(keyRef(track.id, key.id))) found.push({ track, key });
  }
  return found;
}

const clamp01 = (t: number): number => Math.min(1, Math.max(0, t));
export const sortKeys = (track: AnimationTrack): void => { track.keyframes.sort((a, b) => a.time - b.time); };

export function newKeyframe(time: number, value: number | string, easeOut: readonly number[] = DEFAULT_EASE): AnimationKeyframe {
  return { id: newAnimationId(KEYFRAME_ID_PREFIX), time: clamp01(time), value, easeOut: [...easeOut] as CubicBezierPoints };
}

/** A key at a time holding the value the track has there. */
export function addSampledKey(track: AnimationTrack, time: number): AnimationKeyframe {
  const key = newKeyframe(time, sampleTrack(track, clamp01(time)));
  track.keyframes.push(key);
  sortKeys(track);
  return key;
}

/** Start times of a drag, so each move is measured from where the keys began. */
export function dragStarts(keys: readonly SelectedKey[]): Map<AnimationKeyframe, number> {
  return new Map(keys.map(({ key }) => [key, key.time]));
}

export function moveKeys(starts: ReadonlyMap<AnimationKeyframe, number>, offset: number): void {
  for (const [key, start] of starts) key.time = clamp01(start + offset);
}

/**
 * Ends a key drag: tracks re-sorted and, for a single dragged key, any key within the merge
 * distance gives way to it.
 */
export function finishKeyDrag(keys: readonly SelectedKey[], pxPerMs: number, durationMs: number): void {
  const tracks = new Set(keys.map((k) => k.track));
  for (const track of tracks) sortKeys(track);
  if (keys.length === 1 && durationMs > 0) {
    mergeCloseKeyframes(keys[0].track, MERGE_PX / pxPerMs / durationMs, keys[0].key.id);
  }
}

export interface TimeRange { start: number; end: number }

export function selectionRange(keys: readonly SelectedKey[]): TimeRange | null {
  if (keys.length < 2) return null;
  const times = keys.map((k) => k.key.time);
  const start = Math.min(...times);
  const end = Math.max(...times);
  return end > start ? { start, end } : null;
}

/** Places every key at its relative position in the range after one of its ends moved. */
export function scaleRange(
  starts: ReadonlyMap<AnimationKeyframe, number>, range: TimeRange, side: 'start' | 'end', offset: number,
): void {
  const span = range.end - range.start;
  const start = side === 'start' ? Math.min(range.end - MIN_RANGE, Math.max(0, range.start + offset)) : range.start;
  const end = side === 'end' ? Math.max(range.start + MIN_RANGE, Math.min(1, range.end + offset)) : range.end;
  for (const [key, t0] of starts) key.time = start + ((t0 - range.start) / span) * (end - start);
}

export interface CopiedKey { trackId: string; value: number | string; easeOut: CubicBezierPoints; offset: number }

export function copyKeys(keys: readonly SelectedKey[]): CopiedKey[] {
  if (keys.length === 0) return [];
  const earliest = Math.min(...keys.map((k) => k.key.time));
  return keys.map(({ track, key }) => ({
    trackId: track.id, value: key.value, easeOut: [...key.easeOut] as CubicBezierPoints, offset: key.time - earliest,
  }));
}

/** Adds the copied keys at a time, each on its own track while that track exists; returns the new selection. */
export function pasteKeys(clip: AnimationClip, copied: readonly CopiedKey[], time: number): Set<KeyRef> {
  const pasted = new Set<KeyRef>();
  for (const item of copied) {
    const track = clip.properties.find((t) => t.id === item.trackId);
    if (!track) continue;
    const key = newKeyframe(time + item.offset, item.value, item.easeOut);
    track.keyframes.push(key);
    sortKeys(track);
    pasted.add(keyRef(track.id, key.id));
  }
  return pasted;
}

/** A copy of a key 24 px later, or earlier when later would pass the end. */
export function duplicateKey(track: AnimationTrack, key: AnimationKeyframe, pxPerMs: number, durationMs: number): AnimationKeyframe {
  const step = durationMs > 0 ? DUPLICATE_PX / pxPerMs / durationMs : 0;
  const time = key.time + step > 1 ? key.time - step : key.time + step;
  const copy = newKeyframe(time, key.value, key.easeOut);
  track.keyframes.push(copy);
  sortKeys(track);
  return copy;
}

export function deleteKeys(clip: AnimationClip, selection: ReadonlySet<KeyRef>): void {
  for (const track of clip.properties) {
    track.keyframes = track.keyframes.filter((key) => !selection.has(keyRef(track.id, key.id)));
  }
}

/** Keys inside a marquee: lanes by row index, times between the edges. */
export function keysInBox(
  clip: AnimationClip, rowHeight: number, box: { top: number; bottom: number; t0: number; t1: number },
): KeyRef[] {
  const first = Math.floor(box.top / rowHeight);
  const last = Math.floor(box.bottom / rowHeight);
  const refs: KeyRef[] = [];
  clip.properties.forEach((track, index) => {
    if (index < first || index > last) return;
    for (const key of track.keyframes) if (key.time >= box.t0 && key.time <= box.t1) refs.push(keyRef(track.id, key.id));
  });
  return refs;
}
