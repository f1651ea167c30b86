// Picking, moving, resizing and rotating nodes on the canvas, in the node's own units.
import { toRaw, type Ref } from 'vue';
import { fromPx } from '../lengthUnits';
import { resolveNodeRects, type ResolvedRect } from '../nodeRects';
import { useSceneEditStore } from '../sceneEditStore';
import { findNode } from '../sceneTree';
import type { SceneNode } from '../sceneTypes';
import { hitList, isCyclePress } from './canvasPicking';
import { snapMoveRect } from './snapping';
import { resizeStep, spawnOffsetAfter, type ResizeHandle, type WorkRect } from './transformMath';

export interface ManipulationContext {
  zoom: Ref<number>;
  panX: Ref<number>;
  panY: Ref<number>;
  canvasW: Ref<number>;
  canvasH: Ref<number>;
  snapEnabled: Ref<boolean>;
  /** The canvas area's position on the page. */
  areaOrigin: () => { left: number; top: number };
}

interface DragRecord {
  id: string;
  x: number; y: number; w: number; h: number;
  parentW: number; parentH: number;
  parentAbsX: number; parentAbsY: number;
  targetsX: number[]; targetsY: number[];
}

export function useCanvasManipulation(ctx: ManipulationContext) {
  const store = useSceneEditStore();
  let lastPress: { x: number; y: number } | null = null;
  let lastHits: string[] = [];
  let cycleIndex = 0;
  let drag: DragRecord | null = null;
  let resize: { id: string; rect: WorkRect; aspect: number } | null = null;

  // A press reads every node's box, so it reads the plain tree: through the store's proxy each
  // field read of a scene of thousands of nodes costs several times as much.
  const plainRoot = () => toRaw(store.sceneRoot);
  const rects = () => resolveNodeRects(plainRoot(), ctx.canvasW.value, ctx.canvasH.value);

  function prepare(id: string, all: Map<string, ResolvedRect>): void {
    const rect = all.get(id);
    if (!rect) {
      drag = null;
      return;
    }
    const parentAbsX = rect.absX - rect.x;
    const parentAbsY = rect.absY - rect.y;
    drag = {
      id, x: rect.x, y: rect.y, w: rect.w, h: rect.h, parentW: rect.parentW, parentH: rect.parentH, parentAbsX, parentAbsY,
      targetsX: [0, ctx.canvasW.value, parentAbsX, parentAbsX + rect.parentW],
      targetsY: [0, ctx.canvasH.value, parentAbsY, parentAbsY + rect.parentH],
    };
  }

  /** A press on a node: picks the node under the pointer, stepping through stacked ones on repeated presses. */
  function onNodeDragStart(pressedId: string, clientX: number, clientY: number): void {
    const all = rects();
    if (isCyclePress(lastPress, clientX, clientY) && lastHits.length > 0) {
      cycleIndex = (cycleIndex + 1) % lastHits.length;
      lastPress = { x: clientX, y: clientY };
      store.selectedId = lastHits[cycleIndex];
      prepare(lastHits[cycleIndex], all);
      return;
    }
    const origin = ctx.areaOrigin();
    const sceneX = (clientX - origin.left - ctx.panX.value) / ctx.zoom.value;
    const sceneY = (clientY - origin.top - ctx.panY.value) / ctx.zoom.value;
    lastHits = hitList(plainRoot(), all, sceneX, sceneY);
    lastPress = { x: clientX, y: clientY };
    const kept = store.selectedId ? lastHits.indexOf(store.selectedId) : -1;
    let chosen: string;
    if (kept >= 0) {
      cycleIndex = kept;
      chosen = lastHits[kept];
    } else {
      cycleIndex = 0;
      chosen = lastHits[0] ?? pressedId;
    }
    store.selectedId = chosen;
    prepare(chosen, all);
  }

  function writeLength(node: SceneNode, axis: 'x' | 'y' | 'w' | 'h', px: number, parentSize: number): void {
    const unit = node[`${axis}Unit`];
    node[axis] = fromPx(px, unit, parentSize);
  }

  function onNodeMove(_id: string, dx: number, dy: number): void {
    if (!drag) return;
    const node = findNode(store.sceneRoot, drag.id);
    if (!node || node.locked) return;
    drag.x += dx / ctx.zoom.value;
    drag.y += dy / ctx.zoom.value;
    let x = drag.x;
    let y = drag.y;
    if (ctx.snapEnabled.value) {
      const snap = snapMoveRect(drag.w, drag.h, drag.parentAbsX + x, drag.parentAbsY + y, drag.targetsX, drag.targetsY, ctx.zoom.value);
      x += snap.dx;
      y += snap.dy;
    }
    writeLength(node, 'x', x, drag.parentW);
    writeLength(node, 'y', y, drag.parentH);
  }

  function onResizeStart(id: string): void {
    const all = rects();
    const rect = all.get(id);
    if (!rect) return;
    prepare(id, all);
    resize = { id, rect: { x: rect.x, y: rect.y, w: rect.w, h: rect.h }, aspect: rect.h > 0 ? rect.w / rect.h : 1 };
  }

  function onResize(id: string, handle: ResizeHandle, dx: number, dy: number, keepAspect: boolean): void {
    const node = findNode(store.sceneRoot, id);
    if (!resize || resize.id !== id || !drag || !node) return;
    resize.rect = resizeStep(resize.rect, handle, dx, dy, {
      zoom: ctx.zoom.value,
      rotation: node.rotation ?? 0,
      originX: (node.originX ?? 50) / 100,
      originY: (node.originY ?? 50) / 100,
      keepAspect,
      aspect: resize.aspect,
      snap: ctx.snapEnabled.value ? { parentAbsX: drag.parentAbsX, parentAbsY: drag.parentAbsY, targetsX: drag.targetsX, targetsY: drag.targetsY } : null,
    });
    writeLength(node, 'x', resize.rect.x, drag.parentW);
    writeLength(node, 'y', resize.rect.y, drag.parentH);
    writeLength(node, 'w', resize.rect.w, drag.parentW);
    writeLength(node, 'h', resize.rect.h, drag.parentH);
  }

  function onRotate(id: string, degrees: number): void {
    const node = findNode(store.sceneRoot, id);
    if (node) node.rotation = degrees;
  }

  function onSpawnOffset(id: string, dx: number, dy: number): void {
    const node = findNode(store.sceneRoot, id);
    const rect = rects().get(id);
    if (!node || !rect || !rect.w || !rect.h) return;
    const next = spawnOffsetAfter({ x: node.props.spawnOffsetX as number | undefined, y: node.props.spawnOffsetY as number | undefined }, dx, dy, ctx.zoom.value, rect.w, rect.h);
    node.props.spawnOffsetX = next.x;
    node.props.spawnOffsetY = next.y;
  }

  return { onNodeDragStart, onNodeMove, onResizeStart, onResize, onRotate, onSpawnOffset };
}
