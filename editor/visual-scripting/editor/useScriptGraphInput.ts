// The script graph editor's pointer input: panning, box selection (with Ctrl or Cmd, a new
// group), dragging nodes and groups, resizing groups, drawing wires, and the wheel's zoom.
// The view draws what `interaction` holds while a gesture runs.
import { ref, type Ref } from 'vue';
import type { GroupCorner, useChapterGroups } from '../../story';
import { connectPorts } from '../graph/connectPorts';
import type { ScriptGraph } from '../graph/scriptGraphTypes';
import { nodesInBox, pressSelection, spanBox } from './graphSelection';
import { toGraphPoint, wheelFactor, zoomAt, type GraphView } from './graphView';
import { findPortAt, hoversWrongKind, oppositeDirection } from './nodeLayout';

export type GraphInteraction =
  | { kind: 'pan'; lastX: number; lastY: number }
  | { kind: 'box'; grouping: boolean; start: { x: number; y: number }; current: { x: number; y: number } }
  | { kind: 'node'; nodeId: string; offsetX: number; offsetY: number }
  | { kind: 'group'; groupId: string; last: { x: number; y: number } }
  | { kind: 'resize'; groupId: string; corner: GroupCorner }
  | { kind: 'wire'; nodeId: string; handle: string; point: { x: number; y: number }; invalid: boolean };

export interface ScriptGraphInputSource {
  graph(): ScriptGraph;
  view: GraphView;
  setView(next: GraphView): void;
  canvas: Ref<SVGSVGElement | null>;
  selected: Ref<string[]>;
  selectedEdge: Ref<string | null>;
  groups: ReturnType<typeof useChapterGroups>;
  /** A press anywhere in the graph closes an open context menu. */
  closeMenu(): void;
}

export function useScriptGraphInput(source: ScriptGraphInputSource) {
  const { view, canvas, selected, selectedEdge, groups } = source;
  const interaction = ref<GraphInteraction | null>(null);

  function canvasBox(): DOMRect {
    return canvas.value?.getBoundingClientRect() ?? new DOMRect(0, 0, 0, 0);
  }
  function graphPoint(event: MouseEvent): { x: number; y: number } {
    const box = canvasBox();
    return toGraphPoint(view, event.clientX, event.clientY, box.left, box.top);
  }

  function onWheel(event: WheelEvent): void {
    event.preventDefault();
    const box = canvasBox();
    source.setView(zoomAt(view, view.zoom * wheelFactor(event.deltaY, event.ctrlKey), event.clientX - box.left, event.clientY - box.top));
  }

  function capture(event: PointerEvent): void {
    try {
      canvas.value?.setPointerCapture(event.pointerId);
    } catch {
      // A pointer that is already gone cannot be captured; the interaction ends with its release.
    }
  }

  function pressed(): void {
    source.closeMenu();
    canvas.value?.focus();
  }

  function onCanvasPress(event: PointerEvent): void {
    pressed();
    if (event.button === 1 || (event.button === 0 && event.shiftKey)) {
      event.preventDefault();
      interaction.value = { kind: 'pan', lastX: event.clientX, lastY: event.clientY };
      capture(event);
      return;
    }
    if (event.button !== 0) return;
    const grouping = event.ctrlKey || event.metaKey;
    if (!grouping) {
      selected.value = [];
      selectedEdge.value = null;
    }
    const point = graphPoint(event);
    interaction.value = { kind: 'box', grouping, start: point, current: point };
    capture(event);
  }

  function onNodePress(nodeId: string, event: PointerEvent): void {
    pressed();
    selectedEdge.value = null;
    const next = pressSelection(selected.value, nodeId, event.shiftKey);
    selected.value = next.selected;
    if (!next.drag) return;
    const node = source.graph().nodes.find((candidate) => candidate.id === nodeId);
    if (!node) return;
    const point = graphPoint(event);
    interaction.value = { kind: 'node', nodeId, offsetX: point.x - node.position.x, offsetY: point.y - node.position.y };
    capture(event);
  }

  function onPortPress(nodeId: string, handle: string, event: PointerEvent): void {
    pressed();
    interaction.value = { kind: 'wire', nodeId, handle, point: graphPoint(event), invalid: false };
    capture(event);
  }

  function onEdgePress(edgeId: string, event: PointerEvent): void {
    pressed();
    if (event.button !== 0 && event.button !== 2) return;
    selected.value = [];
    selectedEdge.value = edgeId;
  }

  function onGroupPress(groupId: string, event: PointerEvent): void {
    pressed();
    if (event.button !== 0) return;
    const group = source.graph().groups.find((candidate) => candidate.id === groupId);
    if (!group) return;
    selected.value = [...group.nodeIds];
    selectedEdge.value = null;
    interaction.value = { kind: 'group', groupId, last: graphPoint(event) };
    capture(event);
  }

  function onCornerPress(groupId: string, corner: GroupCorner, event: PointerEvent): void {
    source.closeMenu();
    if (event.button !== 0) return;
    interaction.value = { kind: 'resize', groupId, corner };
    capture(event);
  }

  function onPointerMove(event: PointerEvent): void {
    const current = interaction.value;
    if (!current) return;
    if (current.kind === 'pan') {
      view.panX += event.clientX - current.lastX;
      view.panY += event.clientY - current.lastY;
      current.lastX = event.clientX;
      current.lastY = event.clientY;
      return;
    }
    const graph = source.graph();
    const point = graphPoint(event);
    if (current.kind === 'box') {
      current.current = point;
      if (!current.grouping) selected.value = nodesInBox(graph, spanBox(current.start, point));
    } else if (current.kind === 'node') {
      const dragged = graph.nodes.find((node) => node.id === current.nodeId);
      if (!dragged) return;
      const dx = point.x - current.offsetX - dragged.position.x;
      const dy = point.y - current.offsetY - dragged.position.y;
      const moving = selected.value.length > 1 ? selected.value : [dragged.id];
      for (const node of graph.nodes) {
        if (moving.includes(node.id)) node.position = { x: node.position.x + dx, y: node.position.y + dy };
      }
    } else if (current.kind === 'group') {
      groups.moveGroup(current.groupId, point.x - current.last.x, point.y - current.last.y);
      current.last = point;
    } else if (current.kind === 'resize') {
      groups.resizeGroup(current.groupId, current.corner, point.x, point.y);
    } else {
      current.point = point;
      current.invalid = hoversWrongKind(graph, point, current);
    }
  }

  function onPointerEnd(): void {
    const current = interaction.value;
    interaction.value = null;
    if (!current) return;
    const graph = source.graph();
    if (current.kind === 'box' && current.grouping) {
      const box = spanBox(current.start, current.current);
      if (box.width > 10 && box.height > 10) groups.createGroupFromBox(box, graph.nodes.map((node) => node.id));
    } else if (current.kind === 'node') {
      for (const id of selected.value) groups.reconcileMembership(id);
    } else if (current.kind === 'group') {
      selected.value = [];
    } else if (current.kind === 'resize') {
      for (const node of graph.nodes) groups.reconcileMembership(node.id);
    } else if (current.kind === 'wire') {
      const found = findPortAt(graph, current.point, current, oppositeDirection(current.handle));
      if (found) connectPorts(graph, { nodeId: current.nodeId, handle: current.handle }, { nodeId: found.nodeId, handle: found.place.handle });
    }
  }

  return {
    interaction, canvasBox, graphPoint,
    onWheel, onCanvasPress, onNodePress, onPortPress, onEdgePress, onGroupPress, onCornerPress, onPointerMove, onPointerEnd,
  };
}
