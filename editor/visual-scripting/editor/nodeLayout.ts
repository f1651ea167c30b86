// Where a script node's rows and ports sit, in graph units from its top-left corner, and
// the geometry drawn from it: wires, notes, and the port under a point.
import { SCRIPT_NODE_DEFS } from '../catalogue';
import {
  ACTION_ARG_HANDLE, dataInHandle, dataOutHandle, EXEC_IN_HANDLE, execOutHandle, parseHandle,
  type HandleKind, type ScriptDataType, type ScriptGraph, type ScriptGraphNode, type ScriptGraphNodeData, type ScriptPort,
} from '../graph/scriptGraphTypes';

export const NODE_WIDTH = 190;
export const HEADER_HEIGHT = 26;
export const ROW_HEIGHT = 22;
export const PICKER_ROW_HEIGHT = 24;
const BOTTOM_PADDING = 8;
const MIN_HEIGHT = 34;
/** How near a release point must be to a port centre to land on it: 12 units. */
const PORT_HIT_SQUARED = 144;

export interface PortPlace {
  handle: string;
  kind: HandleKind;
  direction: 'in' | 'out';
  x: number;
  y: number;
  /** Data ports only. */
  port?: ScriptPort;
  /** The exec output's name, for exec outputs. */
  name?: string;
}

export interface NodeLayout {
  width: number;
  height: number;
  /** Top of the exec rows, of the picker rows, of the data input rows and of the data output rows. */
  execTop: number;
  pickerTop: number;
  pickerRows: number;
  dataInTop: number;
  dataOutTop: number;
  ports: PortPlace[];
}

export function pickerRowsOf(data: ScriptGraphNodeData): { rows: number; argRowIndex?: number } {
  return SCRIPT_NODE_DEFS[data.nodeType]?.pickerRows?.(data) ?? { rows: 0 };
}

export function layoutScriptNode(data: ScriptGraphNodeData): NodeLayout {
  const ports: PortPlace[] = [];
  const execTop = HEADER_HEIGHT;
  const hasExec = data.execIn || data.execOut.length > 0;
  const execRows = hasExec ? Math.max(data.execOut.length, 1) : 0;
  if (data.execIn) ports.push({ handle: EXEC_IN_HANDLE, kind: 'exec', direction: 'in', x: 0, y: execTop + execRows * ROW_HEIGHT / 2 });
  data.execOut.forEach((name, i) => {
    ports.push({ handle: execOutHandle(name), kind: 'exec', direction: 'out', x: NODE_WIDTH, y: execTop + i * ROW_HEIGHT + ROW_HEIGHT / 2, name });
  });
  const pickerTop = execTop + execRows * ROW_HEIGHT;
  const picker = pickerRowsOf(data);
  if (picker.argRowIndex !== undefined) {
    ports.push({
      handle: ACTION_ARG_HANDLE, kind: 'data', direction: 'in', x: 0, y: pickerTop + picker.argRowIndex * PICKER_ROW_HEIGHT + PICKER_ROW_HEIGHT / 2,
      port: { id: 'actionArg', label: 'actionArg', dataType: 'any' },
    });
  }
  const dataInTop = pickerTop + picker.rows * PICKER_ROW_HEIGHT;
  data.dataIn.forEach((port, i) => {
    ports.push({ handle: dataInHandle(port.id), kind: 'data', direction: 'in', x: 0, y: dataInTop + i * ROW_HEIGHT + ROW_HEIGHT / 2, port });
  });
  const dataOutTop = dataInTop + data.dataIn.length * ROW_HEIGHT;
  data.dataOut.forEach((port, i) => {
    ports.push({ handle: dataOutHandle(port.id), kind: 'data', direction: 'out', x: NODE_WIDTH, y: dataOutTop + i * ROW_HEIGHT + ROW_HEIGHT / 2, port });
  });
  const height = Math.max(MIN_HEIGHT, dataOutTop + data.dataOut.length * ROW_HEIGHT + BOTTOM_PADDING);
  return { width: NODE_WIDTH, height, execTop, pickerTop, pickerRows: picker.rows, dataInTop, dataOutTop, ports };
}

/** The node's rectangle in graph units. */
export function nodeRect(node: ScriptGraphNode): { x: number; y: number; width: number; height: number } {
  return { x: node.position.x, y: node.position.y, width: NODE_WIDTH, height: layoutScriptNode(node.data).height };
}

/** The wire from (x1, y1) to (x2, y2) as an SVG path. */
export function edgePath(x1: number, y1: number, x2: number, y2: number): string {
  const d = Math.min(Math.abs(x2 - x1) * 0.5, 120);
  return `M ${x1} ${y1} C ${x1 + d} ${y1}, ${x2 - d} ${y2}, ${x2} ${y2}`;
}

/** The note's box height: 13 per estimated line (a line per 32 characters) plus 8. */
export function noteHeight(note: string): number {
  const lines = note.split('\n').reduce((sum, line) => sum + Math.max(1, Math.ceil(line.length / 32)), 0);
  return lines * 13 + 8;
}

/** A port's centre in graph units. */
export function portPoint(node: ScriptGraphNode, handle: string): { x: number; y: number } | null {
  const place = layoutScriptNode(node.data).ports.find((port) => port.handle === handle);
  return place ? { x: node.position.x + place.x, y: node.position.y + place.y } : null;
}

export interface FoundPort {
  nodeId: string;
  place: PortPlace;
}

/**
 * The first port, in node and port order, whose centre lies within 12 units of the point,
 * leaving out the start port; `direction` keeps only inputs or only outputs.
 */
export function findPortAt(
  graph: ScriptGraph, point: { x: number; y: number }, skip: { nodeId: string; handle: string }, direction?: 'in' | 'out',
): FoundPort | null {
  for (const node of graph.nodes) {
    for (const place of layoutScriptNode(node.data).ports) {
      if (node.id === skip.nodeId && place.handle === skip.handle) continue;
      if (direction && place.direction !== direction) continue;
      const dx = node.position.x + place.x - point.x;
      const dy = node.position.y + place.y - point.y;
      if (dx * dx + dy * dy <= PORT_HIT_SQUARED) return { nodeId: node.id, place };
    }
  }
  return null;
}

/** The direction a wire started at this handle must end in. */
export function oppositeDirection(handle: string): 'in' | 'out' | undefined {
  const parsed = parseHandle(handle);
  if (!parsed) return undefined;
  return parsed.direction === 'in' ? 'out' : 'in';
}

/** True while a wire drawn from `startHandle` hovers a port of the other kind. */
export function hoversWrongKind(graph: ScriptGraph, point: { x: number; y: number }, start: { nodeId: string; handle: string }): boolean {
  const near = findPortAt(graph, point, start);
  return near !== null && near.place.kind !== parseHandle(start.handle)?.kind;
}

export const DATA_TYPE_COLOURS: Readonly<Record<ScriptDataType, string>> = {
  string: '#d183e8',
  number: 'var(--success-a10)',
  boolean: 'var(--danger-a20)',
  array: 'var(--warning-a10)',
  any: 'var(--info-a10)',
  sceneNode: '#5eead4',
};

export const CATEGORY_COLOURS: Readonly<Record<string, string>> = {
  Functions: 'var(--warning-a10)', Flow: 'var(--info-a10)', Variables: 'var(--success-a10)', Actions: 'var(--primary-a10)',
  Scene: 'var(--danger-a20)', Audio: 'var(--info-a20)', Assets: 'var(--success-a20)', Save: 'var(--warning-a20)',
  Input: 'var(--primary-a20)', Application: 'var(--danger-a10)', Reveal: 'var(--info-a30)', Math: 'var(--success-a30)',
  Logic: 'var(--primary-a30)', Array: 'var(--primary-a40)', Dictionary: 'var(--primary-a50)', Utility: 'var(--warning-a30)',
};
