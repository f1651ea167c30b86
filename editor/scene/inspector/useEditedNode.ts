import { computed, type ComputedRef } from 'vue';
import type { SceneNode } from '../sceneTypes';

/** The inspected node: it belongs to the scene store's tree, which inspectors edit in place. */
export function useEditedNode(props: { node: SceneNode }): ComputedRef<SceneNode> {
  return computed(() => props.node);
}
