// The shape of a catalogue entry and of a node type's compiler.
import type { ScriptGraph, ScriptGraphNode, ScriptGraphNodeData, ScriptPort } from '../graph/scriptGraphTypes';

export type ScriptNodeCategory =
  | 'Functions' | 'Flow' | 'Variables' | 'Actions' | 'Audio' | 'Scene' | 'Assets' | 'Save'
  | 'Input' | 'Application' | 'Reveal' | 'Math' | 'Logic' | 'Array' | 'Dictionary' | 'Utility';

export interface PickerRows {
  rows: number;
  /** The row at which the argument port is drawn. */
  argRowIndex?: number;
}

/** One node type of the catalogue. All its texts are fixed English. */
export interface ScriptNodeSpec {
  type: string;
  label: string;
  category: ScriptNodeCategory;
  description: string;
  execIn: boolean;
  execOut: string[];
  dataIn: ScriptPort[];
  dataOut: ScriptPort[];
  pickerRows?: (data: ScriptGraphNodeData) => PickerRows;
  defaultData?: () => Partial<ScriptGraphNodeData>;
}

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

export interface ScriptNodeEntry {
  spec: ScriptNodeSpec;
  compiler?: ScriptNodeCompiler;
}
