import type { AnimationPreset } from '../preview/presets';
import type { KeyframesRule, SceneNode } from '../sceneTypes';

/** Adds a preset's keyframes to the scene once, and its declaration to the node once. */
export function addAnimationPreset(root: SceneNode, node: SceneNode, preset: AnimationPreset): void {
  if (!Array.isArray(root.props.animations)) root.props.animations = [];
  const rules = root.props.animations as KeyframesRule[];
  if (!rules.some((rule) => rule.key === preset.key)) rules.push({ key: preset.key, animation: preset.body });
  if (!Array.isArray(node.props.css)) node.props.css = [];
  const css = node.props.css as string[];
  if (!css.includes(preset.css)) css.push(preset.css);
}
