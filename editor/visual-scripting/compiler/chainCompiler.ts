// Compiling exec chains and data inputs: the pieces every node compiler is built from.
// Chains are text: each statement ends in ";" and a line feed, nested bodies are
// indented by one tab per level.
import { commentText, jsonCode } from '../../codeText';
import type { ScriptCompileContext, ScriptNodeCompiler } from './compileContext';
import { dataInHandle, execOutHandle, type ScriptGraph, type ScriptGraphNode } from '../graph/scriptGraphTypes';
import { findBranchMerge } from './branchMerge';

export function createCompileContext(graph: ScriptGraph, compilers: Readonly<Record<string, ScriptNodeCompiler>>): ScriptCompileContext {
  return {
    graph, dataCache: new Map(), compilers, pendingRegisterNodes: [],
    execPath: [], dataPath: new Set(), mergeStops: new Set(), nameSuffixes: new Map(),
  };
}

export function findScriptNode(context: ScriptCompileContext, id: string | undefined): ScriptGraphNode | undefined {
  return id === undefined ? undefined : context.graph.nodes.find((node) => node.id === id);
}

/** The node wired to one of the node's exec outputs. */
export function execTarget(context: ScriptCompileContext, node: ScriptGraphNode, output: string): string | undefined {
  const handle = execOutHandle(output);
  return context.graph.edges.find((edge) => edge.source === node.id && edge.sourceHandle === handle)?.target;
}

export function nodeName(node: ScriptGraphNode): string {
  return commentText(node.data.label || node.data.nodeType);
}

export function commentLine(text: string): string {
  return `// ${commentText(text)}\n`;
}

/** A node's note as comment lines. */
export function noteLines(node: ScriptGraphNode): string {
  const note = typeof node.data.note === 'string' ? node.data.note.trim() : '';
  if (note === '') return '';
  return note.split(/\r\n|\r|\n/).map((line) => commentLine(line)).join('');
}

/** The compiled chain that starts at the node: its note, its statements and what follows them. */
export function compileChain(context: ScriptCompileContext, nodeId: string | undefined): string {
  const node = findScriptNode(context, nodeId);
  if (!node || context.mergeStops.has(node.id)) return '';
  // Wiring that leads back into a chain being compiled would repeat without end.
  if (context.execPath.includes(node.id)) return commentLine(`${nodeName(node)}: wired back into itself; not repeated here`);
  context.execPath.push(node.id);
  try {
    // A type without a compiled form stands for nothing the game could run, so the chain
    // wired after it is not run either: only the node's note is kept.
    const compiler = context.compilers[node.data.nodeType];
    return noteLines(node) + (compiler?.compileExec ? compiler.compileExec(node, context) : '');
  } finally {
    context.execPath.pop();
  }
}

export function indent(text: string): string {
  return text.split('\n').map((line) => (line === '' ? line : `\t${line}`)).join('\n');
}

/** `compileChain` one level deeper. */
export function compileIndentedChain(context: ScriptCompileContext, nodeId: string | undefined): string {
  return indent(compileChain(context, nodeId));
}

/**
 * A chain that runs on its own (a loop body, a handler, one output of a Sequence): the
 * point where an enclosing Branch's arms meet does not end it.
 */
export function compileOwnChain(context: ScriptCompileContext, nodeId: string | undefined): string {
  const outer = context.mergeStops;
  context.mergeStops = new Set();
  try {
    return compileChain(context, nodeId);
  } finally {
    context.mergeStops = outer;
  }
}

/** `compileOwnChain` one level deeper. */
export function compileBody(context: ScriptCompileContext, nodeId: string | undefined): string {
  return indent(compileOwnChain(context, nodeId));
}

/** The chain wired to an exec output of the node. */
export function compileNext(context: ScriptCompileContext, node: ScriptGraphNode, output = 'out'): string {
  return compileChain(context, execTarget(context, node, output));
}

/** The node's own statement lines, then the chain wired to its "out". */
export function statement(context: ScriptCompileContext, node: ScriptGraphNode, ...lines: string[]): string {
  return lines.map((line) => `${line}\n`).join('') + compileNext(context, node);
}

/** Compiles a Branch's arms up to the node where they meet again; answers the arms' texts and that node. */
export function compileArms(context: ScriptCompileContext, node: ScriptGraphNode, outputs: readonly string[]) {
  const starts = outputs.map((output) => execTarget(context, node, output));
  const merge = findBranchMerge(context, node.id);
  const added = merge !== undefined && !context.mergeStops.has(merge);
  if (added) context.mergeStops.add(merge);
  try {
    return { arms: starts.map((start) => (start === undefined ? undefined : compileIndentedChain(context, start))), merge };
  } finally {
    if (added) context.mergeStops.delete(merge);
  }
}

/** A literal typed into an input, as an expression. */
export function literalExpression(node: ScriptGraphNode, portId: string): string {
  const port = node.data.dataIn.find((candidate) => candidate.id === portId);
  const text = node.data.literals?.[portId];
  if (!port || !port.allowLiteral || typeof text !== 'string' || text === '') return 'undefined';
  if (port.dataType === 'number') return numberText(text) ?? 'undefined';
  if (port.dataType === 'boolean') return text === 'true' || text === 'false' ? text : 'undefined';
  return jsonCode(text);
}

/** A typed number printed back as code, or null when the text is not a number. */
export function numberText(text: string): string | null {
  if (text.trim() === '') return null;
  const value = Number(text);
  return Number.isNaN(value) ? null : String(value);
}

/** The expression for a data input: the wired output, computed once per compile, else the literal. */
export function resolveDataInput(context: ScriptCompileContext, node: ScriptGraphNode, portId: string): string {
  const handle = dataInHandle(portId);
  const edge = context.graph.edges.find((candidate) => candidate.target === node.id && candidate.targetHandle === handle);
  if (!edge) return literalExpression(node, portId);
  const source = findScriptNode(context, edge.source);
  if (!source || !edge.sourceHandle.startsWith('data-out-')) return 'undefined';
  const outputId = edge.sourceHandle.slice('data-out-'.length);
  const key = `${source.id}|${outputId}`;
  const cached = context.dataCache.get(key);
  if (cached !== undefined) return cached;
  // A value computed from itself: the wiring loops, so it has no value.
  if (context.dataPath.has(key)) return 'undefined';
  context.dataPath.add(key);
  try {
    const expression = context.compilers[source.data.nodeType]?.compileData?.(source, outputId, context) || 'undefined';
    context.dataCache.set(key, expression);
    return expression;
  } finally {
    context.dataPath.delete(key);
  }
}

/** A generated name for this node, suffixed so it cannot meet an author's name or another node's. */
export function generatedName(context: ScriptCompileContext, node: ScriptGraphNode, base: string): string {
  let suffix = context.nameSuffixes.get(node.id);
  if (suffix === undefined) {
    suffix = context.nameSuffixes.size + 1;
    context.nameSuffixes.set(node.id, suffix);
  }
  return `${base}$${suffix}`;
}
