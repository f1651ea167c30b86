import { buildMaskLayer, findDescendantById } from '../../animation';
import type { SceneNode } from '../../scene/sceneTypes';
import { normalizeAssetPath } from './assetPaths';
import { cssClass } from '../../codeText';
import type { WrapperMap } from './compileNode';
import { isNineslice } from './nodeCss';

function maskSource(node: SceneNode): { targetId: string; src: string } | null {
  const p = node.props ?? {};
  if (node.type !== 'image' || isNineslice(node)) return null;
  if (!p.maskMode || p.maskMode === 'none' || !p.maskTargetId || !p.src) return null;
  return { targetId: String(p.maskTargetId), src: normalizeAssetPath(p.src) };
}

/** The mask wrappers of a scene, keyed by the node each one wraps. */
export function collectMaskLayers(root: SceneNode): WrapperMap {
  const map: WrapperMap = new Map();
  const walk = (node: SceneNode) => {
    for (const child of node.children ?? []) {
      const mask = maskSource(child);
      if (mask && findDescendantById(root, mask.targetId)) {
        const list = map.get(mask.targetId) ?? [];
        list.push(buildMaskLayer(child, mask.targetId, mask.src));
        map.set(mask.targetId, list);
      }
      if (child.type !== 'scene') walk(child);
    }
  };
  walk(root);
  return map;
}

/** The rule of an image's mask layer, written whether or not its target is found. */
export function maskLayerCss(node: SceneNode): string | null {
  const mask = maskSource(node);
  if (!mask) return null;
  const layer = buildMaskLayer(node, mask.targetId, mask.src);
  return [`\t\t.${cssClass(layer.layerClass)} {`, `\t\t\t${layer.baseDecl}`, '\t\t}'].join('\n');
}
