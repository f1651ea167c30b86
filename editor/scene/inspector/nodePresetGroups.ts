// The preset groups offered by a node's CSS, group and state lists.

import { COMMON_CSS_PRESETS, IMAGE_CSS_PRESETS, TEXT_NODE_CSS_PRESETS } from '../preview/presets';
import type { KeyframesRule, SceneNode } from '../sceneTypes';
import type { PresetGroup } from './cssPresetMenu';

export function sceneAnimations(root: SceneNode): KeyframesRule[] {
  const list = root.props?.animations;
  return Array.isArray(list) ? (list as KeyframesRule[]) : [];
}

export function nodeCssPresetGroups(node: SceneNode, root: SceneNode, t: (key: string) => string): PresetGroup[] {
  const groups: PresetGroup[] = [];
  if (node.type === 'text') groups.push({ label: t('sceneEditor.nodeTypes.text'), options: TEXT_NODE_CSS_PRESETS });
  if (node.type === 'image') groups.push({ label: t('sceneEditor.nodeTypes.image'), options: IMAGE_CSS_PRESETS });
  const keys = sceneAnimations(root).map((rule) => rule.key).filter((key) => typeof key === 'string' && key !== '');
  if (keys.length) groups.push({ label: 'Animations', options: keys.map((key) => ({ label: key, value: `animation: ${key} 1s ease forwards;` })) });
  groups.push({ label: t('sceneEditor.cssPresetCommon'), options: COMMON_CSS_PRESETS });
  return groups;
}
