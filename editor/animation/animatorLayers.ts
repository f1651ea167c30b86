// Translates an animator's clip set into CSS layers: one element per compiled track, each
// running its own @keyframes while the animator's element carries the clip's playing class.

import { getAnimatableProperty } from './animatableProperties';
import type { AnimatorLayer, AnimatorLayers } from './animatorLayer';
import { PLAY_STATE_VARIABLE, playingClass } from './animatorLayer';
import type { AnimationClip, AnimationKeyframe, AnimationTrack, AnimatorClipSet } from './clipTypes';
import { isTrackEnabled } from './clipTypes';
import { type AnimationNode, collectDescendantIds, findDescendantById } from './nodeDescendants';
import { cssClass, cssNumber } from '../codeText';

const T2 = '\t\t';
const T3 = '\t\t\t';
const T4 = '\t\t\t\t';

/** Keyframe offsets with one decimal at most: 0.2416 is written 24.2. */
function percentage(time: number): number {
  return Math.round(time * 1000) / 10;
}

function keyframesCss(name: string, track: AnimationTrack, cssProp: string, toCss: (v: number | string) => string): string {
  const keys = [...track.keyframes].sort((a, b) => a.time - b.time);
  const blocks = keys.map((key: AnimationKeyframe, i) => {
    let block = `${T3}${percentage(key.time)}% {\n${T4}${cssProp}: ${toCss(key.value)};`;
    // The timing of a key shapes the segment that starts at it; the last key starts none.
    if (i < keys.length - 1) block += `\n${T4}animation-timing-function: cubic-bezier(${key.easeOut.map(cssNumber).join(', ')});`;
    return `${block}\n${T3}}`;
  });
  return `${T2}@keyframes ${cssClass(name)} {\n${blocks.join('\n')}\n${T2}}`;
}

function lengthOf(value: number | undefined, unit: string | undefined): string {
  return `${cssNumber(value ?? 0)}${unit === '%' ? '%' : 'px'}`;
}

/** A target's pivot inside its parent's box, where the wrapper layer around it turns and scales. */
function targetOrigin(target: AnimationNode): string {
  const ox = Number(target.originX ?? 50) / 100;
  const oy = Number(target.originY ?? 50) / 100;
  return `calc(${lengthOf(target.x, target.xUnit)} + (${lengthOf(target.w, target.wUnit)}) * ${ox}) `
    + `calc(${lengthOf(target.y, target.yUnit)} + (${lengthOf(target.h, target.hUnit)}) * ${oy})`;
}

function iterations(count: AnimationClip['iterationCount']): string {
  return count === 'infinite' ? count : cssNumber(count);
}

function compiledTracks(clip: AnimationClip, validTargets: Set<string>): AnimationTrack[] {
  const tracks = Array.isArray(clip.properties) ? clip.properties : [];
  return tracks.filter((t) => isTrackEnabled(t) && (!t.targetNodeId || validTargets.has(t.targetNodeId)));
}

export function buildAnimatorLayers(animator: AnimationNode, clipSet: AnimatorClipSet): AnimatorLayers {
  const validTargets = collectDescendantIds(animator);
  const layers: AnimatorLayer[] = [];
  for (const clip of clipSet.clips) {
    compiledTracks(clip, validTargets).forEach((track, layerIndex) => {
      const row = getAnimatableProperty(track.property);
      const keyframesName = `kvanim-${animator.id}-${clip.id}-${track.id}`;
      const target = track.targetNodeId ? findDescendantById(animator, track.targetNodeId) : null;
      const origin = target ? targetOrigin(target) : `${cssNumber(animator.originX ?? 50)}% ${cssNumber(animator.originY ?? 50)}%`;
      let baseDecl = `position: absolute; inset: 0; transform-origin: ${origin}; pointer-events: none;`;
      if (track.property === 'borderColor') baseDecl += ' border-style: solid; border-width: 2px; box-sizing: border-box;';
      layers.push({
        clipId: clip.id,
        layerIndex,
        layerClass: `scene-${animator.id}-clip-${clip.id}-layer-${layerIndex}`,
        keyframesName,
        keyframesCss: keyframesCss(keyframesName, track, row.cssLayerProp, row.toCssValue),
        baseDecl,
        playingDecl: `animation: ${cssClass(keyframesName)} ${cssNumber(clip.durationMs)}ms linear ${iterations(clip.iterationCount)} ${clip.fillMode}; `
          + `animation-play-state: var(${PLAY_STATE_VARIABLE}, running);`,
        targetNodeId: track.targetNodeId ? track.targetNodeId : null,
      });
    });
  }
  return { layers };
}

/** The stylesheet text of an animator's layers: keyframes, the layer's box, its playing rule. */
export function animatorLayersToCss(animatorId: string, { layers }: AnimatorLayers): string {
  return layers
    .map((layer) => [
      layer.keyframesCss,
      `${T2}.${cssClass(layer.layerClass)} {\n${T3}${layer.baseDecl}\n${T2}}`,
      `${T2}.${cssClass(playingClass(animatorId, layer.clipId))} .${cssClass(layer.layerClass)} {\n${T3}${layer.playingDecl}\n${T2}}`,
    ].join('\n'))
    .join('\n');
}
