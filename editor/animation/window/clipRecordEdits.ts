// In-place edits of a clip's records that the window's parts make on the scene document.

import type { AnimationClip, AnimationEventMarker, AnimationTrack, AnimatorClipSet } from '../clipTypes';
import { sortKeys, type SelectedKey } from './keyframeEditing';

const clamp01 = (t: number): number => Math.min(1, Math.max(0, t));

export function appendClip(set: AnimatorClipSet, clip: AnimationClip, after?: AnimationClip): void {
  const at = after ? set.clips.indexOf(after) + 1 : set.clips.length;
  set.clips.splice(at > 0 ? at : set.clips.length, 0, clip);
}

export function toggleDefaultClip(set: AnimatorClipSet, clip: AnimationClip): void {
  set.defaultClipId = set.defaultClipId === clip.id ? null : clip.id;
}

export function appendTrack(clip: AnimationClip, track: AnimationTrack): void {
  clip.properties.push(track);
}

export function moveTrack(clip: AnimationClip, index: number, by: number): void {
  const [track] = clip.properties.splice(index, 1);
  clip.properties.splice(index + by, 0, track);
}

export function removeTrack(clip: AnimationClip, index: number): void {
  clip.properties.splice(index, 1);
}

export function sortMarkers(clip: AnimationClip): void {
  clip.events.sort((a, b) => a.time - b.time);
}

export function addMarker(clip: AnimationClip, marker: AnimationEventMarker): void {
  clip.events.push(marker);
  sortMarkers(clip);
}

export function removeMarker(clip: AnimationClip, id: string): void {
  clip.events = clip.events.filter((m) => m.id !== id);
}

/** A time field's milliseconds as a fraction of the clip. */
export function msToTime(clip: AnimationClip, ms: number): number {
  return clip.durationMs > 0 ? clamp01(ms / clip.durationMs) : 0;
}

export function setKeyTime(clip: AnimationClip, selected: SelectedKey, ms: number): void {
  selected.key.time = msToTime(clip, ms);
  sortKeys(selected.track);
}

export function setMarkerTime(clip: AnimationClip, marker: AnimationEventMarker, ms: number): void {
  marker.time = msToTime(clip, ms);
  sortMarkers(clip);
}

export function setKeyValue(selected: SelectedKey, value: number | string): void {
  selected.key.value = value;
}

export function setMarkerHandler(marker: AnimationEventMarker, handler: string): void {
  marker.handler = handler;
}
