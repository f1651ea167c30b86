// Builds script graphs for tests with readable, fixed ids.
import { createScriptNode } from '../catalogue';
import type { ScriptGraph, ScriptGraphNode, ScriptGraphNodeData } from '../graph/scriptGraphTypes';

export interface GraphBuilder {
  graph: ScriptGraph;
  /** Adds a node of a type; `data` is laid over the catalogue's defaults. */
  node(type: string, data?: Partial<ScriptGraphNodeData>): ScriptGraphNode;
  /** Wires an exec output ("out" unless named) to a node's exec input. */
  exec(from: ScriptGraphNode, to: ScriptGraphNode, output?: string): void;
  /** Wires a data output to a data input. */
  data(from: ScriptGraphNode, output: string, to: ScriptGraphNode, input: string): void;
}

export function graphBuilder(): GraphBuilder {
  const graph: ScriptGraph = { nodes: [], edges: [], groups: [] };
  let count = 0;
  const edge = (source: string, sourceHandle: string, target: string, targetHandle: string) =>
    graph.edges.push({ id: `e${graph.edges.length + 1}`, source, target, sourceHandle, targetHandle });
  return {
    graph,
    node(type, data = {}) {
      const made = createScriptNode(type, { x: 0, y: 0 });
      if (!made) throw new Error(`no node type ${type}`);
      count += 1;
      made.id = `n${count}`;
      Object.assign(made.data, data);
      graph.nodes.push(made);
      return made;
    },
    exec(from, to, output = 'out') {
      edge(from.id, `exec-out-${output}`, to.id, 'exec-in');
    },
    data(from, output, to, input) {
      edge(from.id, `data-out-${output}`, to.id, `data-in-${input}`);
    },
  };
}

/** A graph of On Enter followed by the given chain of nodes. */
export function enterChain(build: (g: GraphBuilder) => ScriptGraphNode[]): ScriptGraph {
  const g = graphBuilder();
  const enter = g.node('onEnter');
  let previous = enter;
  for (const next of build(g)) {
    g.exec(previous, next);
    previous = next;
  }
  return g.graph;
}
