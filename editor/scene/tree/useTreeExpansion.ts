import { reactive } from 'vue';
import { findParent } from '../sceneTree';
import { ROOT_ID, type SceneNode } from '../sceneTypes';

// One set for the page: the tree, the editor window and the inspector all read and fill it.
const expandedIds = reactive(new Set<string>([ROOT_ID]));

export function useTreeExpansion() {
  function toggleExpand(id: string): void {
    if (expandedIds.has(id)) expandedIds.delete(id);
    else expandedIds.add(id);
  }
  /** Expands every ancestor of the node, the root included, not the node itself. */
  function expandToNode(root: SceneNode, id: string): void {
    for (let parent = findParent(root, id); parent; parent = findParent(root, parent.id)) expandedIds.add(parent.id);
  }
  return { expandedIds, toggleExpand, expandToNode };
}
