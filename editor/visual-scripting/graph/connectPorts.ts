// Joining two ports with a wire. An exec output and a data input keep one wire each; a
// wire that would close a loop of exec or data wires is refused, because the compiled
// script could only repeat that loop forever.
import { newScriptEdgeId, parseHandle, type ScriptGraph, type ScriptGraphEdge } from './scriptGraphTypes';

export interface PortRef {
  nodeId: string;
  handle: string;
}

/** True when a path of wires of this kind already leads from `from` to `to`. */
function reaches(graph: ScriptGraph, kind: 'exec' | 'data', from: string, to: string): boolean {
  const seen = new Set<string>();
  const queue = [from];
  while (queue.length > 0) {
    const current = queue.shift()!;
    if (current === to) return true;
    if (seen.has(current)) continue;
    seen.add(current);
    for (const edge of graph.edges) {
      if (edge.source === current && parseHandle(edge.sourceHandle)?.kind === kind) queue.push(edge.target);
    }
  }
  return false;
}

export type ConnectResult =
  | { ok: true; edge: ScriptGraphEdge | null }
  | { ok: false; reason: 'kind' | 'direction' | 'cycle' };

/**
 * Wires an output to an input, in either order of the two ends. Answers the new edge, or
 * null when the very same data wire exists already.
 */
export function connectPorts(graph: ScriptGraph, a: PortRef, b: PortRef): ConnectResult {
  const first = parseHandle(a.handle);
  const second = parseHandle(b.handle);
  if (!first || !second || first.kind !== second.kind) return { ok: false, reason: 'kind' };
  if (first.direction === second.direction) return { ok: false, reason: 'direction' };
  const [source, target] = first.direction === 'out' ? [a, b] : [b, a];
  const kind = first.kind;
  if (source.nodeId === target.nodeId || reaches(graph, kind, target.nodeId, source.nodeId)) return { ok: false, reason: 'cycle' };

  if (kind === 'exec') {
    graph.edges = graph.edges.filter((edge) => !(edge.source === source.nodeId && edge.sourceHandle === source.handle));
  } else {
    const same = graph.edges.some((edge) => edge.source === source.nodeId && edge.sourceHandle === source.handle
      && edge.target === target.nodeId && edge.targetHandle === target.handle);
    if (same) return { ok: true, edge: null };
    graph.edges = graph.edges.filter((edge) => !(edge.target === target.nodeId && edge.targetHandle === target.handle));
  }
  const edge: ScriptGraphEdge = {
    id: newScriptEdgeId(), source: source.nodeId, target: target.nodeId, sourceHandle: source.handle, targetHandle: target.handle,
  };
  graph.edges.push(edge);
  return { ok: true, edge };
}
