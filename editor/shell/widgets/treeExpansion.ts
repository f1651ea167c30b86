// Which rows of a tree view are expanded. One set per tree for the whole page, so the tree
// panel, its editor window and its commands all read and fill the same one; trees of
// different names keep apart (the 2D and 3D scene editors may be open at once).
import { reactive } from 'vue';

const expandedByTree = new Map<string, Set<string>>();

/** The expanded rows of the tree `tree`, which start (and collapse back) to its root alone. */
export function useTreeExpansion(tree: string, rootId: string) {
  let found = expandedByTree.get(tree);
  if (!found) {
    found = reactive(new Set<string>([rootId]));
    expandedByTree.set(tree, found);
  }
  const expandedIds = found;

  function toggleExpand(id: string): void {
    if (expandedIds.has(id)) expandedIds.delete(id);
    else expandedIds.add(id);
  }

  function collapseAll(): void {
    expandedIds.clear();
    expandedIds.add(rootId);
  }

  return { expandedIds, toggleExpand, collapseAll };
}
