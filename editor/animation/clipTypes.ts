// The stored records of an animator's clips (the value of its props.animatedProperties)
// and the marker table that a compiled animator element carries for the game runtime.

/** Play a clip once, or loop it. Older files may hold other counts; they are written through. */
export type IterationCount = number | 'infinite';

/** Cubic-bezier control points x1, y1, x2, y2 of the segment that starts at a keyframe. */
export type CubicBezierPoints = [number, number, number, number];

export interface AnimationKeyframe {
  id: string;
  /** 0..1, a fraction of the clip's durationMs. */
  time: number;
  /** A number for number properties, a CSS colour text for colour properties. */
  value: number | string;
  easeOut: CubicBezierPoints;
}

export interface AnimationTrack {
  id: string;
  /** Key of a row of ANIMATABLE_PROPERTIES. */
  property: string;
  /** A muted track (false) is neither compiled nor previewed. */
  enabled: boolean;
  /** The descendant that the track animates; null or absent: the animator's own layer. */
  targetNodeId?: string | null;
  keyframes: AnimationKeyframe[];
}

export interface AnimationEventMarker {
  id: string;
  time: number;
  /** A HandlerCall naming a scene-script method; empty for a new marker. */
  handler: string;
}

export interface AnimationClip {
  id: string;
  name: string;
  properties: AnimationTrack[];
  events: AnimationEventMarker[];
  durationMs: number;
  iterationCount: IterationCount;
  fillMode: string;
}

export interface AnimatorClipSet {
  clips: AnimationClip[];
  defaultClipId: string | null;
}

export interface AnimatorTriggerMarker {
  time: number;
  fire: () => void;
}

export interface AnimatorTriggerEntry {
  durationMs: number;
  iterationCount: IterationCount;
  markers: AnimatorTriggerMarker[];
}

/** Clip id to its markers: the element property `__kvanimEvents` of a compiled animator. */
export type AnimatorTriggerTable = Record<string, AnimatorTriggerEntry>;

/** Whether a track takes part in compiling and previewing: only an explicit false mutes it. */
export function isTrackEnabled(track: AnimationTrack): boolean {
  return track.enabled !== false;
}
