// Which nodes a press or a selection box selects.
import type { ScriptGraph } from '../graph/scriptGraphTypes';
import type { Box } from './graphView';
import { nodeRect } from './nodeLayout';

/**
 * The selection after a left press on a node, and whether the press starts a drag. Shift
 * toggles the node; a plain press keeps a larger selection that holds the node, so it can
 * be dragged as a whole.
 */
export function pressSelection(selected: readonly string[], nodeId: string, shift: boolean): { selected: string[]; drag: boolean } {
  if (shift) {
    return { selected: selected.includes(nodeId) ? selected.filter((id) => id !== nodeId) : [...selected, nodeId], drag: false };
  }
  if (selected.length <= 1 || !selected.includes(nodeId)) return { selected: [nodeId], drag: true };
  return { selected: [...selected], drag: true };
}

/** The box spanned by two points, whatever their order. */
export function spanBox(a: { x: number; y: number }, b: { x: number; y: number }): Box {
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y) };
}

/** Every node whose rectangle overlaps the box. */
export function nodesInBox(graph: ScriptGraph, box: Box): string[] {
  return graph.nodes.filter((node) => {
    const rect = nodeRect(node);
    return rect.x < box.x + box.width && rect.x + rect.width > box.x && rect.y < box.y + box.height && rect.y + rect.height > box.y;
  }).map((node) => node.id);
}
