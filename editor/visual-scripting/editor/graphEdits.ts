// The edits the script graph editor makes to a graph, in place: adding, deleting and
// duplicating nodes, the steppers that rebuild port lists, custom function arguments and
// keeping Call Function nodes in step with their targets.
import { createScriptNode, makeArrayPorts, makeDictionaryPorts } from '../catalogue';
import {
  dataInHandle, dataOutHandle, execOutHandle, newScriptArgId, newScriptEdgeId, newScriptNodeId,
  type ScriptGraph, type ScriptGraphNode, type ScriptPort,
} from '../graph/scriptGraphTypes';
import { functionNameProblem } from '../graph/scriptNames';

export const STEPPER_MIN = 1;
export const STEPPER_MAX = 8;
/** A new node's corner sits this far up and left of the point it was added at. */
const ADD_OFFSET = { x: 95, y: 20 };
const DUPLICATE_OFFSET = 40;

/** Adds a node of `type` at graph point p; a custom function is named `label`. */
export function addScriptNode(graph: ScriptGraph, type: string, p: { x: number; y: number }, label?: string): ScriptGraphNode | null {
  const node = createScriptNode(type, { x: p.x - ADD_OFFSET.x, y: p.y - ADD_OFFSET.y }, label);
  if (node) graph.nodes.push(node);
  return node;
}

function dropEdges(graph: ScriptGraph, doomed: (edge: ScriptGraph['edges'][number]) => boolean): void {
  graph.edges = graph.edges.filter((edge) => !doomed(edge));
}

function dropInputEdges(graph: ScriptGraph, nodeId: string, handles: readonly string[]): void {
  dropEdges(graph, (edge) => edge.target === nodeId && handles.includes(edge.targetHandle));
}

const callsOf = (graph: ScriptGraph, functionId: string) =>
  graph.nodes.filter((node) => node.data.nodeType === 'callFunction' && node.data.targetFunctionId === functionId);

/** Makes a call's inputs one per argument of its target; wires into inputs that are gone go too. */
export function syncCallNode(graph: ScriptGraph, call: ScriptGraphNode): void {
  const target = graph.nodes.find((node) => node.id === call.data.targetFunctionId && node.data.nodeType === 'customFunction');
  if (!target) call.data.targetFunctionId = '';
  const args = target?.data.args ?? [];
  const kept = new Set(args.map((arg) => dataInHandle(arg.id)));
  dropEdges(graph, (edge) => edge.target === call.id && edge.targetHandle.startsWith('data-in-') && !kept.has(edge.targetHandle));
  call.data.dataIn = args.map((arg): ScriptPort => ({ id: arg.id, label: arg.name, dataType: 'any', allowLiteral: true }));
  for (const id of Object.keys(call.data.literals)) {
    if (!kept.has(dataInHandle(id))) delete call.data.literals[id];
  }
}

export function setCallTarget(graph: ScriptGraph, call: ScriptGraphNode, functionId: string): void {
  call.data.targetFunctionId = functionId;
  syncCallNode(graph, call);
}

function syncCallsOf(graph: ScriptGraph, fn: ScriptGraphNode): void {
  for (const call of callsOf(graph, fn.id)) syncCallNode(graph, call);
}

function rebuildArgumentOutputs(fn: ScriptGraphNode): void {
  fn.data.dataOut = (fn.data.args ?? []).map((arg): ScriptPort => ({ id: arg.id, label: arg.name, dataType: 'any' }));
}

/** Appends an argument (already checked) and brings the calls of the function along. */
export function addFunctionArgument(graph: ScriptGraph, fn: ScriptGraphNode, name: string): void {
  fn.data.args = [...(fn.data.args ?? []), { id: newScriptArgId(), name }];
  rebuildArgumentOutputs(fn);
  syncCallsOf(graph, fn);
}

export function removeLastFunctionArgument(graph: ScriptGraph, fn: ScriptGraphNode): void {
  const args = fn.data.args ?? [];
  const last = args[args.length - 1];
  if (!last) return;
  fn.data.args = args.slice(0, -1);
  dropEdges(graph, (edge) => edge.source === fn.id && edge.sourceHandle === dataOutHandle(last.id));
  rebuildArgumentOutputs(fn);
  syncCallsOf(graph, fn);
}

export type StepperKind = 'sequence' | 'arrayMake' | 'dictMake';

export function stepperKind(nodeType: string): StepperKind | null {
  return nodeType === 'sequence' || nodeType === 'arrayMake' || nodeType === 'dictMake' ? nodeType : null;
}

/** The stepper's count: outputs of a Sequence, values of a Make Array, pairs of a Make Dictionary. */
export function stepperCount(node: ScriptGraphNode): number {
  if (node.data.nodeType === 'sequence') return node.data.execOut.length;
  if (node.data.nodeType === 'dictMake') return node.data.dataIn.filter((port) => /^key\d+$/.test(port.id)).length;
  return node.data.dataIn.length;
}

export const STEPPER_UNIT: Readonly<Record<StepperKind, string>> = { sequence: ' outputs', arrayMake: ' values', dictMake: ' entries' };

/** Sets a stepper's count (kept to 1..8), rebuilding the port list and dropping the wires of removed ports. */
export function setStepperCount(graph: ScriptGraph, node: ScriptGraphNode, requested: number): void {
  const count = Math.max(STEPPER_MIN, Math.min(STEPPER_MAX, Math.round(requested)));
  if (node.data.nodeType === 'sequence') {
    const outputs = Array.from({ length: count }, (_, i) => String(i + 1));
    const gone = node.data.execOut.filter((name) => !outputs.includes(name)).map(execOutHandle);
    dropEdges(graph, (edge) => edge.source === node.id && gone.includes(edge.sourceHandle));
    node.data.execOut = outputs;
    return;
  }
  const ports = node.data.nodeType === 'dictMake' ? makeDictionaryPorts(count) : makeArrayPorts(count);
  const ids = new Set(ports.map((port) => port.id));
  const gone = node.data.dataIn.filter((port) => !ids.has(port.id)).map((port) => port.id);
  dropInputEdges(graph, node.id, gone.map(dataInHandle));
  for (const id of gone) delete node.data.literals[id];
  node.data.dataIn = ports;
}

/** Removes a node and its wires; the calls that ran it lose their target. */
export function deleteScriptNode(graph: ScriptGraph, nodeId: string): void {
  graph.nodes = graph.nodes.filter((node) => node.id !== nodeId);
  dropEdges(graph, (edge) => edge.source === nodeId || edge.target === nodeId);
  for (const group of graph.groups) group.nodeIds = group.nodeIds.filter((id) => id !== nodeId);
  for (const call of callsOf(graph, nodeId)) syncCallNode(graph, call);
}

/** The first of name2, name3, … that no other custom function of the graph uses. */
export function uniqueFunctionName(graph: ScriptGraph, name: string): string {
  const stem = name.replace(/\d+$/, '') || name;
  let candidate = `${stem}2`;
  // A name the editor would refuse anyway (from a file edited by hand) stops the search.
  for (let n = 2; n < 10000; n++) {
    candidate = `${stem}${n}`;
    if (functionNameProblem(candidate, graph) === null) break;
  }
  return candidate;
}

/**
 * Copies the nodes, 40 right and down, with the wires whose two ends were both copied.
 * A copied call of a copied function runs the copy; a copied function gets a name of its
 * own, since two methods of one name would leave the scene with only the last.
 */
export function duplicateScriptNodes(graph: ScriptGraph, nodeIds: readonly string[]): ScriptGraphNode[] {
  const originals = graph.nodes.filter((node) => nodeIds.includes(node.id));
  const newIds = new Map(originals.map((node) => [node.id, newScriptNodeId()]));
  const copies = originals.map((node): ScriptGraphNode => {
    const data = JSON.parse(JSON.stringify(node.data)) as ScriptGraphNode['data'];
    const target = data.targetFunctionId ? newIds.get(data.targetFunctionId) : undefined;
    if (target) data.targetFunctionId = target;
    return { id: newIds.get(node.id)!, position: { x: node.position.x + DUPLICATE_OFFSET, y: node.position.y + DUPLICATE_OFFSET }, data };
  });
  for (const copy of copies) {
    if (copy.data.nodeType === 'customFunction') copy.data.label = uniqueFunctionName(graph, copy.data.label);
    graph.nodes.push(copy);
  }
  const inner = graph.edges.filter((edge) => newIds.has(edge.source) && newIds.has(edge.target));
  for (const edge of inner) {
    graph.edges.push({ ...edge, id: newScriptEdgeId(), source: newIds.get(edge.source)!, target: newIds.get(edge.target)! });
  }
  return copies;
}

/** A non-empty note sets it, an empty one removes it. */
export function setNodeNote(node: ScriptGraphNode, note: string): void {
  if (note.trim() === '') delete node.data.note;
  else node.data.note = note;
}
