// What a node type's compiler is given while a graph compiles, and the shape of that compiler.
import type { ScriptGraph, ScriptGraphNode } from '../graph/scriptGraphTypes';

export interface ScriptCompileContext {
  graph: ScriptGraph;
  /** Compiled expressions by node id, "|" and output port id. */
  dataCache: Map<string, string>;
  compilers: Readonly<Record<string, ScriptNodeCompiler>>;
  /** The Register Reveal Event nodes met so far, in the order met. */
  pendingRegisterNodes: ScriptGraphNode[];
  /** Exec nodes whose chain is being compiled; meeting one again means the wiring loops. */
  execPath: string[];
  /** Data outputs being resolved, for the same guard on data wires. */
  dataPath: Set<string>;
  /** Where the enclosing Branch arms meet again: chains stop there and the Branch goes on from it. */
  mergeStops: Set<string>;
  /** Per-node suffixes of generated names, so they never meet the author's names or each other. */
  nameSuffixes: Map<string, number>;
}

export interface ScriptNodeCompiler {
  /** The node's statements, each ended by ";" and a line feed, then the rest of its chain. */
  compileExec?: (node: ScriptGraphNode, context: ScriptCompileContext) => string;
  /** An expression for one of the node's data outputs. */
  compileData?: (node: ScriptGraphNode, outputPortId: string, context: ScriptCompileContext) => string | undefined;
}
