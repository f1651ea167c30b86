// The selected node of the edited scene, the nodes an image may mask, and the mask layers
// that the canvas wraps around each masked node.

import { computed } from 'vue';
import { buildMaskLayer, type AnimatorLayer } from '../../animation';
import { useSceneEditStore } from '../sceneEditStore';
import { findNode, flattenNodes } from '../sceneTree';
import { ROOT_ID, type SceneNode } from '../sceneTypes';
import { urlCache } from '../useSceneInstances';
import { maskTargetFor } from './scenePreviewCss';

/** Target id -> the mask layers of every image masking it, depth-first, not inside instances. */
export function collectMaskWraps(root: SceneNode, urls: ReadonlyMap<string, string>): Map<string, AnimatorLayer[]> {
  const wraps = new Map<string, AnimatorLayer[]>();
  const walk = (node: SceneNode) => {
    const target = maskTargetFor(node, root);
    if (target) {
      const src = String(node.props.src);
      const layers = wraps.get(target) ?? [];
      layers.push(buildMaskLayer(node, target, urls.get(src) ?? src));
      wraps.set(target, layers);
    }
    if (node.type !== 'scene') node.children.forEach(walk);
  };
  walk(root);
  return wraps;
}

export function useSceneSelection() {
  const sceneEdit = useSceneEditStore();
  const selectedNode = computed<SceneNode | null>(() =>
    (sceneEdit.selectedId ? findNode(sceneEdit.sceneRoot, sceneEdit.selectedId) : null));
  const maskTargetOptions = computed(() => flattenNodes(sceneEdit.sceneRoot).filter((entry) => entry.id !== sceneEdit.selectedId));
  const imageMaskWraps = computed(() => collectMaskWraps(sceneEdit.sceneRoot, urlCache));

  function selectNode(id: string | null): void {
    sceneEdit.selectedId = id ?? ROOT_ID;
  }

  return { selectedNode, maskTargetOptions, imageMaskWraps, selectNode };
}
