// Ids of clip records: a fixed prefix and the first 8 characters of a random UUID.

export const CLIP_ID_PREFIX = 'ancl-';
export const TRACK_ID_PREFIX = 'anp-';
export const KEYFRAME_ID_PREFIX = 'ank-';
export const EVENT_ID_PREFIX = 'ane-';

export type AnimationIdPrefix =
  | typeof CLIP_ID_PREFIX
  | typeof TRACK_ID_PREFIX
  | typeof KEYFRAME_ID_PREFIX
  | typeof EVENT_ID_PREFIX;

export function newAnimationId(prefix: AnimationIdPrefix): string {
  return prefix + crypto.randomUUID().slice(0, 8);
}
