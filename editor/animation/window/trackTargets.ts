// The nodes a track may target, as the track list offers them, and the properties still free.

import { ANIMATABLE_PROPERTIES, type AnimatableProperty } from '../animatableProperties';
import type { AnimationClip } from '../clipTypes';
import type { AnimationNode } from '../nodeDescendants';

export interface TargetOption { id: string; label: string }

/** The animator's descendants depth first, each name indented by "- " per level; sub-scenes are leaves. */
export function targetOptions(animator: AnimationNode): TargetOption[] {
  const options: TargetOption[] = [];
  const walk = (node: AnimationNode, depth: number): void => {
    for (const child of node.children ?? []) {
      const name = (child as { name?: unknown }).name;
      options.push({ id: child.id, label: `${'- '.repeat(depth)}${typeof name === 'string' && name ? name : child.id}` });
      if (!['scene', 'scene3d', 'spine'].includes(child.type)) walk(child, depth + 1);
    }
  };
  walk(animator, 1);
  return options;
}

export function freeProperties(clip: AnimationClip, targetNodeId: string | null): AnimatableProperty[] {
  const used = new Set(clip.properties.filter((t) => (t.targetNodeId ?? null) === targetNodeId).map((t) => t.property));
  return ANIMATABLE_PROPERTIES.filter((p) => !used.has(p.key));
}
