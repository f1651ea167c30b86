import { toPx } from './lengthUnits';
import { ROOT_ID, type SceneNode } from './sceneTypes';

export interface ResolvedRect {
  x: number; y: number; w: number; h: number;
  absX: number; absY: number;
  parentW: number; parentH: number;
}

function resolveChild(node: SceneNode, parentW: number, parentH: number, parentAbsX: number, parentAbsY: number): ResolvedRect {
  const x = toPx(node.x, node.xUnit, parentW);
  const y = toPx(node.y, node.yUnit, parentH);
  return {
    x, y,
    w: toPx(node.w, node.wUnit, parentW),
    h: toPx(node.h, node.hUnit, parentH),
    absX: parentAbsX + x, absY: parentAbsY + y,
    parentW, parentH,
  };
}

function rootRect(canvasW: number, canvasH: number): ResolvedRect {
  return { x: 0, y: 0, w: canvasW, h: canvasH, absX: 0, absY: 0, parentW: canvasW, parentH: canvasH };
}

/** Rectangles in px of every node below the root; rotation, scale and skew are ignored. */
export function resolveNodeRects(root: SceneNode, canvasW: number, canvasH: number): Map<string, ResolvedRect> {
  const rects = new Map<string, ResolvedRect>();
  const walk = (node: SceneNode, rect: ResolvedRect) => {
    for (const child of node.children) {
      const r = resolveChild(child, rect.w, rect.h, rect.absX, rect.absY);
      rects.set(child.id, r);
      walk(child, r);
    }
  };
  walk(root, rootRect(canvasW, canvasH));
  return rects;
}

export function resolveNodeRect(root: SceneNode, id: string, canvasW: number, canvasH: number): ResolvedRect | null {
  if (id === ROOT_ID) return rootRect(canvasW, canvasH);
  return resolveNodeRects(root, canvasW, canvasH).get(id) ?? null;
}

/** The content size of a scene: the furthest right and bottom edges of its visible, non-marker nodes. */
export function sceneContentExtent(sceneRoot: SceneNode): { w: number; h: number } | null {
  let right = -Infinity;
  let bottom = -Infinity;
  const walk = (node: SceneNode, rect: ResolvedRect) => {
    for (const child of node.children) {
      const r = resolveChild(child, rect.w, rect.h, rect.absX, rect.absY);
      if (child.visible !== false && child.type !== 'marker') {
        right = Math.max(right, r.absX + r.w);
        bottom = Math.max(bottom, r.absY + r.h);
      }
      walk(child, r);
    }
  };
  walk(sceneRoot, rootRect(sceneRoot.w, sceneRoot.h));
  if (right === -Infinity) return null;
  return { w: Math.ceil(right), h: Math.ceil(bottom) };
}
