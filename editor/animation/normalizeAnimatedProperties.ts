// Turns whatever an animator's props.animatedProperties holds into a clip set. Never fails.

import { CLIP_ID_PREFIX, newAnimationId } from './animationIds';
import { createEmptyClipSet } from './clipFactories';
import type { AnimationClip, AnimatorClipSet } from './clipTypes';

type Stored = Record<string, unknown>;

function isObject(value: unknown): value is Stored {
  return typeof value === 'object' && value !== null;
}

/**
 * A clip set is repaired in place and returned. The older single-animation form becomes a
 * new set with one clip whose id is drawn anew at every call, so callers either store the
 * result or derive everything from one result.
 */
export function normalizeAnimatedProperties(value: unknown): AnimatorClipSet {
  if (!isObject(value)) return createEmptyClipSet();
  if (Array.isArray(value.clips)) {
    for (const clip of value.clips as unknown[]) {
      if (isObject(clip) && !Array.isArray(clip.events)) clip.events = [];
    }
    if (value.defaultClipId === undefined) value.defaultClipId = null;
    return value as unknown as AnimatorClipSet;
  }
  if (Array.isArray(value.properties)) {
    const clip: AnimationClip = {
      id: newAnimationId(CLIP_ID_PREFIX),
      name: 'Animation',
      properties: value.properties as AnimationClip['properties'],
      events: [],
      durationMs: (value.durationMs as number | undefined) ?? 1000,
      iterationCount: (value.iterationCount as AnimationClip['iterationCount'] | undefined) ?? 1,
      fillMode: (value.fillMode as string | undefined) ?? 'forwards',
    };
    return { clips: [clip], defaultClipId: value.autoplay === true ? clip.id : null };
  }
  return createEmptyClipSet();
}
