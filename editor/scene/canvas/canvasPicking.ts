// Which node a press on the stage picks. Repeated presses at one spot step through the
// nodes stacked there.
import type { ResolvedRect } from '../nodeRects';
import type { SceneNode } from '../sceneTypes';

export const CLICK_CYCLE_TOLERANCE = 4;

/**
 * The pickable nodes whose rectangle holds the point (edges included), the top-most first:
 * later in depth-first order is above, a higher zIndex above that.
 */
export function hitList(root: SceneNode, rects: ReadonlyMap<string, ResolvedRect>, x: number, y: number): string[] {
  const hits: SceneNode[] = [];
  const walk = (node: SceneNode) => {
    for (const child of node.children) {
      const rect = rects.get(child.id);
      if (rect && child.visible !== false && child.locked !== true
        && x >= rect.absX && x <= rect.absX + rect.w && y >= rect.absY && y <= rect.absY + rect.h) hits.push(child);
      walk(child);
    }
  };
  walk(root);
  hits.reverse();
  // Array sort is stable, so equal zIndex keeps the reversed order.
  return hits.sort((a, b) => (b.zIndex ?? 0) - (a.zIndex ?? 0)).map((node) => node.id);
}

/** True when a press is close enough to the previous one to step to the next stacked node. */
export function isCyclePress(previous: { x: number; y: number } | null, x: number, y: number): boolean {
  return previous !== null && Math.abs(previous.x - x) <= CLICK_CYCLE_TOLERANCE && Math.abs(previous.y - y) <= CLICK_CYCLE_TOLERANCE;
}
