// Pointer, touch and wheel handling of the chapter canvas: panning, pinching, the marquee
// and group box, node and group drags, frame resizing, connection drags, long press and
// double tap. The canvas's SVG element captures every drag, so moves and releases arrive
// there wherever the pointer goes.
import { onBeforeUnmount, ref, type Ref } from 'vue';
import type { Chapter, StoryNode } from '../model';
import type { GroupCorner, useChapterGroups } from '../useChapterGroups';
import {
  NODE_HEIGHT, NODE_WIDTH, boxBetween, distance, isGroupBoxLargeEnough, midpoint, nodeInArea, wheelZoomFactor,
  type Box, type Point,
} from './graphGeometry';
import type { GraphView } from './useGraphView';

export const LONG_PRESS_MS = 500;
export const DOUBLE_TAP_MS = 300;
const LONG_PRESS_SLOP = 6;

export type GraphDrag =
  | { kind: 'pan'; startX: number; startY: number; panX: number; panY: number }
  | { kind: 'marquee'; grouping: boolean; start: Point; current: Point }
  | { kind: 'node'; id: string; offsetX: number; offsetY: number }
  | { kind: 'group'; id: string; last: Point }
  | { kind: 'resize'; id: string; corner: GroupCorner }
  | { kind: 'connect'; sourceId: string; current: Point; hoverId: string | null }
  | { kind: 'pinch'; distance: number; zoom: number; mid: Point };

export interface GraphInputOptions {
  svg: Ref<SVGSVGElement | null>;
  chapter(): Chapter;
  /** The chapter's nodes for reading positions and ids, untracked (renewed at every edit). */
  nodes(): readonly StoryNode[];
  /** The node with the id as edits change it (reactive), or undefined. */
  nodeById(id: string): StoryNode | undefined;
  view: GraphView;
  selection: Set<string>;
  playing(): boolean;
  groups: ReturnType<typeof useChapterGroups>;
  changed(): void;
  openNode(node: StoryNode): void;
  openNodeMenu(node: StoryNode, x: number, y: number): void;
  closeMenu(): void;
  /** Links the source to an existing node, or to a new node made at the point; resolves when done. */
  connect(sourceId: string, targetId: string | null, point: Point): Promise<void>;
}

/** The topmost node whose box holds the point, skipping one id. */
export function nodeAt(nodes: readonly StoryNode[], point: Point, skip: string | null = null): StoryNode | null {
  for (let index = nodes.length - 1; index >= 0; index -= 1) {
    const node = nodes[index];
    if (node.id === skip) continue;
    if (point.x >= node.x && point.x <= node.x + NODE_WIDTH && point.y >= node.y && point.y <= node.y + NODE_HEIGHT) return node;
  }
  return null;
}

/** The ids of the nodes whose boxes overlap the box. */
export function nodesInBox(nodes: readonly StoryNode[], box: Box): string[] {
  return nodes.filter((node) => nodeInArea(node, box)).map((node) => node.id);
}

const clientPoint = (point: Point) => ({ clientX: point.x, clientY: point.y });

export function useChapterGraphInput(options: GraphInputOptions) {
  const { view, selection } = options;
  const drag = ref<GraphDrag | null>(null);
  const touches = new Map<number, { x: number; y: number }>();
  let longPress: { timer: ReturnType<typeof setTimeout>; x: number; y: number } | null = null;
  let longPressFired = false;
  let swallowClickUntil = 0;
  let lastTap: { id: string; time: number } | null = null;

  function capture(event: PointerEvent): void {
    try {
      options.svg.value?.setPointerCapture(event.pointerId);
    } catch {
      // A pointer that is already gone cannot be captured; its release never comes either.
    }
  }

  function selectOnly(id: string): void {
    selection.clear();
    selection.add(id);
  }

  function cancelLongPress(): void {
    if (longPress) clearTimeout(longPress.timer);
    longPress = null;
  }

  function startPan(event: PointerEvent): void {
    drag.value = { kind: 'pan', startX: event.clientX, startY: event.clientY, panX: view.view.panX, panY: view.view.panY };
    capture(event);
  }

  function trackTouch(event: PointerEvent): boolean {
    if (event.pointerType !== 'touch') return false;
    touches.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (touches.size >= 2) {
      cancelLongPress();
      const [a, b] = [...touches.values()];
      drag.value = { kind: 'pinch', distance: distance(a, b) || 1, zoom: view.view.zoom, mid: view.canvasPoint(clientPoint(midpoint(a, b))) };
      capture(event);
      return true;
    }
    return false;
  }

  function onCanvasDown(event: PointerEvent): void {
    if (trackTouch(event)) return;
    if (event.pointerType === 'touch') {
      startPan(event);
      return;
    }
    if (event.button === 1 || (event.button === 0 && event.shiftKey)) {
      event.preventDefault();
      startPan(event);
      return;
    }
    if (event.button !== 0) return;
    const grouping = event.ctrlKey || event.metaKey;
    if (!grouping) selection.clear();
    const start = view.graphPoint(event);
    drag.value = { kind: 'marquee', grouping, start, current: start };
    capture(event);
  }

  function onNodeDown(node: StoryNode, event: PointerEvent): void {
    event.stopPropagation();
    if (options.playing()) return;
    if (trackTouch(event)) return;
    const touch = event.pointerType === 'touch';
    if (touch) {
      const now = Date.now();
      if (lastTap && lastTap.id === node.id && now - lastTap.time < DOUBLE_TAP_MS) {
        lastTap = null;
        options.openNode(node);
        return;
      }
      lastTap = { id: node.id, time: now };
      cancelLongPress();
      longPress = {
        x: event.clientX, y: event.clientY,
        timer: setTimeout(() => {
          longPress = null;
          longPressFired = true;
          swallowClickUntil = Date.now() + 1000;
          drag.value = null;
          options.openNodeMenu(node, event.clientX, event.clientY);
        }, LONG_PRESS_MS),
      };
    } else if (event.button === 2) {
      if (!selection.has(node.id)) selectOnly(node.id);
      return;
    } else if (event.button === 1) {
      event.preventDefault();
      startPan(event);
      return;
    } else if (event.button !== 0) {
      return;
    }
    if (!touch && event.shiftKey) {
      if (selection.has(node.id)) selection.delete(node.id);
      else selection.add(node.id);
      return;
    }
    if (selection.size <= 1 || !selection.has(node.id)) selectOnly(node.id);
    const point = view.graphPoint(event);
    drag.value = { kind: 'node', id: node.id, offsetX: point.x - node.x, offsetY: point.y - node.y };
    capture(event);
  }

  function onHandleDown(node: StoryNode, event: PointerEvent): void {
    event.stopPropagation();
    if (options.playing() || (event.pointerType !== 'touch' && event.button !== 0)) return;
    drag.value = { kind: 'connect', sourceId: node.id, current: view.graphPoint(event), hoverId: null };
    capture(event);
  }

  function onGroupDown(groupId: string, event: PointerEvent): void {
    event.stopPropagation();
    if (options.playing() || (event.pointerType !== 'touch' && event.button !== 0)) return;
    const group = options.chapter().groups.find((candidate) => candidate.id === groupId);
    if (!group) return;
    selection.clear();
    for (const id of group.nodeIds) selection.add(id);
    drag.value = { kind: 'group', id: groupId, last: view.graphPoint(event) };
    capture(event);
  }

  function onCornerDown(groupId: string, corner: GroupCorner, event: PointerEvent): void {
    event.stopPropagation();
    if (options.playing() || (event.pointerType !== 'touch' && event.button !== 0)) return;
    drag.value = { kind: 'resize', id: groupId, corner };
    capture(event);
  }

  function moveNodes(state: Extract<GraphDrag, { kind: 'node' }>, point: Point): void {
    const grabbed = options.nodeById(state.id);
    if (!grabbed) return;
    const dx = point.x - state.offsetX - grabbed.x;
    const dy = point.y - state.offsetY - grabbed.y;
    if (dx === 0 && dy === 0) return;
    // A step costs what moves: the selected nodes are found by id, not by a walk of the chapter.
    const moving = selection.size > 1 && selection.has(grabbed.id)
      ? [...selection].flatMap((id) => options.nodeById(id) ?? []) : [grabbed];
    for (const node of moving) {
      node.x += dx;
      node.y += dy;
    }
    options.changed();
  }

  function onMove(event: PointerEvent): void {
    if (event.pointerType === 'touch' && touches.has(event.pointerId)) {
      touches.set(event.pointerId, { x: event.clientX, y: event.clientY });
      if (longPress && distance(longPress, { x: event.clientX, y: event.clientY }) > LONG_PRESS_SLOP) cancelLongPress();
    }
    const state = drag.value;
    if (!state) return;
    const point = view.graphPoint(event);
    switch (state.kind) {
      case 'pan':
        view.set({ zoom: view.view.zoom, panX: state.panX + event.clientX - state.startX, panY: state.panY + event.clientY - state.startY });
        break;
      case 'pinch': {
        if (touches.size < 2) break;
        const [a, b] = [...touches.values()];
        view.zoomAt(state.mid, (state.zoom * distance(a, b)) / state.distance);
        break;
      }
      case 'marquee':
        state.current = point;
        if (!state.grouping) {
          const ids = nodesInBox(options.nodes(), boxBetween(state.start, point));
          selection.clear();
          for (const id of ids) selection.add(id);
        }
        break;
      case 'node':
        moveNodes(state, point);
        break;
      case 'group':
        options.groups.moveGroup(state.id, point.x - state.last.x, point.y - state.last.y);
        state.last = point;
        options.changed();
        break;
      case 'resize':
        options.groups.resizeGroup(state.id, state.corner, point.x, point.y);
        options.changed();
        break;
      case 'connect':
        state.current = point;
        state.hoverId = nodeAt(options.nodes(), point, state.sourceId)?.id ?? null;
        break;
    }
  }

  async function finish(state: GraphDrag, event: PointerEvent, released: boolean): Promise<void> {
    const nodes = options.nodes();
    switch (state.kind) {
      case 'marquee': {
        const box = boxBetween(state.start, state.current);
        if (released && state.grouping && isGroupBoxLargeEnough(box)) {
          options.groups.createGroupFromBox(box, nodes.map((node) => node.id));
          options.changed();
        }
        break;
      }
      case 'node': {
        const ids = selection.has(state.id) ? [...selection] : [...selection, state.id];
        // Not `some`: every node is reconciled. A frame joined or left is an edit of its own.
        if (ids.map((id) => options.groups.reconcileMembership(id)).includes(true)) options.changed();
        break;
      }
      case 'group':
        selection.clear();
        break;
      case 'resize':
        if (nodes.map((node) => options.groups.reconcileMembership(node.id)).includes(true)) options.changed();
        break;
      case 'connect': {
        if (!released) break;
        const point = view.graphPoint(event);
        const source = options.nodeById(state.sourceId);
        if (!source) break;
        const target = nodeAt(nodes, point, state.sourceId);
        if (target) await options.connect(source.id, target.id, point);
        else if (!nodeAt([source], point)) await options.connect(source.id, null, point);
        break;
      }
      default:
        break;
    }
  }

  function endDrag(event: PointerEvent, released: boolean): void {
    cancelLongPress();
    const touch = event.pointerType === 'touch';
    if (touch) touches.delete(event.pointerId);
    if (longPressFired) {
      // The release after a long press only ends the press.
      if (!touch || touches.size === 0) longPressFired = false;
      drag.value = null;
      return;
    }
    if (touch && touches.size === 0) options.closeMenu();
    const state = drag.value;
    if (!state) return;
    if (state.kind === 'pinch') {
      if (touches.size < 2) drag.value = null;
      return;
    }
    if (state.kind === 'connect') {
      // The drag's line stays until the link is written.
      void finish(state, event, released).finally(() => { if (drag.value === state) drag.value = null; });
      return;
    }
    drag.value = null;
    void finish(state, event, released);
  }

  function onWheel(event: WheelEvent): void {
    event.preventDefault();
    view.zoomAt(view.canvasPoint(event), view.view.zoom * wheelZoomFactor(event.deltaY, event.ctrlKey));
  }

  // A long press's lifting finger may still make a click; it must not close the menu it opened.
  function swallowClick(event: MouseEvent): void {
    if (Date.now() < swallowClickUntil) {
      swallowClickUntil = 0;
      event.stopPropagation();
    }
  }
  window.addEventListener('click', swallowClick, true);
  onBeforeUnmount(() => {
    cancelLongPress();
    window.removeEventListener('click', swallowClick, true);
  });

  return {
    drag,
    onCanvasDown,
    onNodeDown,
    onHandleDown,
    onGroupDown,
    onCornerDown,
    onMove,
    onUp: (event: PointerEvent) => endDrag(event, true),
    onCancel: (event: PointerEvent) => endDrag(event, false),
    onWheel,
  };
}
