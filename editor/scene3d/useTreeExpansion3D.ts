import { reactive } from 'vue';
import { findParent3D } from './scene3dTree';
import { ROOT_ID_3D, type SceneNode3D } from './scene3dTypes';

// One set for the page, apart from the 2D tree's: both editors may be open at once.
const expandedIds = reactive(new Set<string>([ROOT_ID_3D]));

export function useTreeExpansion3D() {
  function toggleExpand(id: string): void {
    if (expandedIds.has(id)) expandedIds.delete(id);
    else expandedIds.add(id);
  }
  /** Expands every ancestor of the node, the root included, not the node itself. */
  function expandToNode(root: SceneNode3D, id: string): void {
    for (let parent = findParent3D(root, id); parent; parent = findParent3D(root, parent.id)) expandedIds.add(parent.id);
  }
  return { expandedIds, toggleExpand, expandToNode };
}
