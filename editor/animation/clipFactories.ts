// New clip records, as the animation window and the scene model create them.

import { getAnimatableProperty } from './animatableProperties';
import { CLIP_ID_PREFIX, EVENT_ID_PREFIX, KEYFRAME_ID_PREFIX, TRACK_ID_PREFIX, newAnimationId } from './animationIds';
import type {
  AnimationClip, AnimationEventMarker, AnimationKeyframe, AnimationTrack, AnimatorClipSet, CubicBezierPoints,
} from './clipTypes';

/** The CSS "ease-in-out" curve, the easing of new keyframes. */
export const DEFAULT_EASE: readonly [number, number, number, number] = [0.42, 0, 0.58, 1];

export function createEmptyClipSet(): AnimatorClipSet {
  return { clips: [], defaultClipId: null };
}

export function createClip(name: string): AnimationClip {
  return {
    id: newAnimationId(CLIP_ID_PREFIX),
    name,
    properties: [],
    events: [],
    durationMs: 1000,
    iterationCount: 1,
    fillMode: 'forwards',
  };
}

export function createEventMarker(time: number): AnimationEventMarker {
  return { id: newAnimationId(EVENT_ID_PREFIX), time: Math.min(1, Math.max(0, time)), handler: '' };
}

function createKeyframe(time: number, value: number | string): AnimationKeyframe {
  return { id: newAnimationId(KEYFRAME_ID_PREFIX), time, value, easeOut: [...DEFAULT_EASE] as CubicBezierPoints };
}

/** A new enabled track holding the property's default value at both ends of the clip. */
export function createTrack(property: string, targetNodeId: string | null = null): AnimationTrack {
  const row = getAnimatableProperty(property);
  return {
    id: newAnimationId(TRACK_ID_PREFIX),
    property,
    enabled: true,
    targetNodeId,
    keyframes: [createKeyframe(0, row.defaultValue), createKeyframe(1, row.defaultValue)],
  };
}
