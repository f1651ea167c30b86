// Makes a scene's script graph well-formed before anything reads it. Each member is
// repaired on its own, so a graph whose edges were lost keeps its nodes.
import type { NodeGroup } from '../../story';
import type { ScriptGraph, ScriptGraphEdge, ScriptGraphNode } from './scriptGraphTypes';

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function isNode(value: unknown): value is ScriptGraphNode {
  return isObject(value) && typeof value.id === 'string' && isObject(value.data) && typeof value.data.nodeType === 'string';
}

function isEdge(value: unknown): value is ScriptGraphEdge {
  return isObject(value) && ['id', 'source', 'target', 'sourceHandle', 'targetHandle'].every((key) => typeof value[key] === 'string');
}

function isGroup(value: unknown): value is NodeGroup {
  return isObject(value) && typeof value.id === 'string' && Array.isArray(value.nodeIds);
}

function repairNode(node: ScriptGraphNode): void {
  const data = node.data;
  if (!isObject(node.position)) node.position = { x: 0, y: 0 };
  if (!Array.isArray(data.execOut)) data.execOut = [];
  if (!Array.isArray(data.dataIn)) data.dataIn = [];
  if (!Array.isArray(data.dataOut)) data.dataOut = [];
  if (!isObject(data.literals)) data.literals = {};
  data.execIn = data.execIn === true;
}

/** A well-formed graph over whatever `value` holds; arrays and records are repaired in place. */
export function repairScriptGraph(value: unknown): ScriptGraph {
  const graph = (isObject(value) ? value : {}) as Partial<ScriptGraph>;
  graph.nodes = Array.isArray(graph.nodes) ? graph.nodes.filter(isNode) : [];
  graph.edges = Array.isArray(graph.edges) ? graph.edges.filter(isEdge) : [];
  graph.groups = Array.isArray(graph.groups) ? graph.groups.filter(isGroup) : [];
  graph.nodes.forEach(repairNode);
  return graph as ScriptGraph;
}

/** The scene root's script graph, made well-formed and stored back on the root. */
export function ensureScriptGraph(sceneRoot: { props: Record<string, unknown> }): ScriptGraph {
  const graph = repairScriptGraph(sceneRoot.props.scriptGraph);
  sceneRoot.props.scriptGraph = graph;
  return graph;
}
