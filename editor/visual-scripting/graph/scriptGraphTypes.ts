// The visual script of a scene, kept at the scene root's props.scriptGraph: nodes joined by
// execution wires and data wires, and the group frames drawn behind them.
import type { NodeGroup } from '../../story';

export type ScriptDataType = 'any' | 'number' | 'string' | 'boolean' | 'array' | 'sceneNode';

export interface ScriptPort {
  id: string;
  label: string;
  dataType: ScriptDataType;
  allowLiteral?: boolean;
}

export interface ScriptFunctionArg {
  /** "arg-" and 8 characters of a random UUID. */
  id: string;
  name: string;
}

export type ScriptLogType = 'log' | 'logWarning' | 'logError';
export type ScriptVarScope = 'store' | 'scene';

export interface ScriptGraphNodeData {
  nodeType: string;
  label: string;
  category: string;
  execIn: boolean;
  execOut: string[];
  dataIn: ScriptPort[];
  dataOut: ScriptPort[];
  /** Literal text typed in the editor, by data-input port id. */
  literals: Record<string, string>;
  note?: string;
  args?: ScriptFunctionArg[];
  targetFunctionId?: string;
  await?: boolean;
  varScope?: ScriptVarScope;
  varName?: string;
  targetId?: string;
  action?: string;
  stateName?: string;
  actionArg?: string;
  logType?: ScriptLogType;
  eventName?: string;
}

export interface ScriptGraphNode {
  /** "sgn-" and 8 characters of a random UUID. */
  id: string;
  position: { x: number; y: number };
  data: ScriptGraphNodeData;
}

export interface ScriptGraphEdge {
  /** "sge-" and 8 characters of a random UUID. */
  id: string;
  source: string;
  target: string;
  sourceHandle: string;
  targetHandle: string;
}

export interface ScriptGraph {
  nodes: ScriptGraphNode[];
  edges: ScriptGraphEdge[];
  groups: NodeGroup[];
}

const shortUuid = () => crypto.randomUUID().slice(0, 8);
export const newScriptNodeId = () => `sgn-${shortUuid()}`;
export const newScriptEdgeId = () => `sge-${shortUuid()}`;
export const newScriptArgId = () => `arg-${shortUuid()}`;

// Handle keys of the ports an edge joins.
export const EXEC_IN_HANDLE = 'exec-in';
export const ACTION_ARG_HANDLE = 'data-in-actionArg';
export const execOutHandle = (name: string) => `exec-out-${name}`;
export const dataInHandle = (portId: string) => `data-in-${portId}`;
export const dataOutHandle = (portId: string) => `data-out-${portId}`;

export type HandleKind = 'exec' | 'data';
export type HandleDirection = 'in' | 'out';

/** What a handle key names: its kind, its direction and the port or output name. */
export function parseHandle(handle: string): { kind: HandleKind; direction: HandleDirection; name: string } | null {
  if (handle === EXEC_IN_HANDLE) return { kind: 'exec', direction: 'in', name: '' };
  const match = /^(exec|data)-(in|out)-(.+)$/.exec(handle);
  if (!match) return null;
  return { kind: match[1] as HandleKind, direction: match[2] as HandleDirection, name: match[3] };
}
