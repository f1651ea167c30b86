import { convertLength, fromPx, toPx } from './lengthUnits';
import { resolveNodeRect, type ResolvedRect } from './nodeRects';
import { useCanvasSize } from './useCanvasSize';
import { useSceneEditStore } from './sceneEditStore';
import type { LengthUnit, SceneNode } from './sceneTypes';

export type LengthAxis = 'x' | 'y' | 'w' | 'h';

const UNIT_FIELD = { x: 'xUnit', y: 'yUnit', w: 'wUnit', h: 'hUnit' } as const;

/** Edits of a node's transform that keep the node where the author sees it. */
export function useNodeTransform() {
  const store = useSceneEditStore();
  const { canvasW, canvasH } = useCanvasSize();

  // A node outside the edited tree (being built, or dropped from it) resolves against the stage.
  function rectOf(node: SceneNode): ResolvedRect {
    const rect = resolveNodeRect(store.sceneRoot, node.id, canvasW.value, canvasH.value);
    if (rect) return rect;
    const parentW = canvasW.value;
    const parentH = canvasH.value;
    const x = toPx(node.x, node.xUnit, parentW);
    const y = toPx(node.y, node.yUnit, parentH);
    return { x, y, w: toPx(node.w, node.wUnit, parentW), h: toPx(node.h, node.hUnit, parentH), absX: x, absY: y, parentW, parentH };
  }

  /**
   * Moves the transform origin. A rotated node turns about its origin, so its position is
   * shifted to keep every point of it where it was on the stage.
   */
  function setNodeOrigin(node: SceneNode, originX?: number, originY?: number): void {
    const oldX = node.originX ?? 50;
    const oldY = node.originY ?? 50;
    const newX = originX ?? oldX;
    const newY = originY ?? oldY;
    if (node.rotation) {
      const rect = rectOf(node);
      const dx = ((newX - oldX) / 100) * rect.w;
      const dy = ((newY - oldY) / 100) * rect.h;
      const theta = (node.rotation * Math.PI) / 180;
      const cos = Math.cos(theta);
      const sin = Math.sin(theta);
      const x = rect.x - (dx * (1 - cos) + dy * sin);
      const y = rect.y - (-dx * sin + dy * (1 - cos));
      node.x = fromPx(x, node.xUnit, rect.parentW);
      node.y = fromPx(y, node.yUnit, rect.parentH);
    }
    if (originX !== undefined) node.originX = originX;
    if (originY !== undefined) node.originY = originY;
  }

  /** Switches one length between px and % of the parent, keeping its size on the stage. */
  function onLengthUnitChange(node: SceneNode, axis: LengthAxis, unit: LengthUnit): void {
    const field = UNIT_FIELD[axis];
    const from = node[field] ?? 'px';
    if (from === unit) return;
    const rect = rectOf(node);
    const parentSize = axis === 'x' || axis === 'w' ? rect.parentW : rect.parentH;
    node[axis] = convertLength(node[axis], from, unit, parentSize);
    node[field] = unit;
  }

  return { setNodeOrigin, onLengthUnitChange };
}
