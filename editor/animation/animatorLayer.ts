// One generated CSS layer: an element that animates one property of one clip's track,
// or that masks a node with an image.

export interface AnimatorLayer {
  /** Empty for a mask layer. */
  clipId: string;
  /** The track's index among its clip's compiled tracks; 0 for a mask layer. */
  layerIndex: number;
  layerClass: string;
  keyframesName: string;
  keyframesCss: string;
  baseDecl: string;
  playingDecl: string;
  /** The node the layer wraps; null for the animator's own layers. */
  targetNodeId: string | null;
}

export interface AnimatorLayers {
  layers: AnimatorLayer[];
}

/** The class on the animator's element while one of its clips plays. */
export function playingClass(animatorId: string, clipId: string): string {
  return `scene-${animatorId}--playing-${clipId}`;
}

/** The custom property that pauses every layer of an animator, read with "running" as default. */
export const PLAY_STATE_VARIABLE = '--kvanim-play-state';
