// What the node pickers offer: scene elements, variables and their types, functions.
import type { ProjectVariables } from '../../project/projectRecords';
import type { SceneNode, SceneVarDef } from '../../scene/sceneTypes';
import { SCENE_ROOT_ID } from '../catalogue';
import type { ScriptDataType, ScriptGraph, ScriptGraphNode } from '../graph/scriptGraphTypes';

export interface SceneNodeOption {
  id: string;
  name: string;
  type: string;
  /** The menu entry: the name, " · " and the type. */
  label: string;
}

const ROOT_NAME = 'Scene Root';

/**
 * The scene root, then depth first every animator, particles node and referenceable node,
 * not looking inside instances of other scenes.
 */
export function sceneNodeOptions(root: SceneNode): SceneNodeOption[] {
  const options: SceneNodeOption[] = [{ id: SCENE_ROOT_ID, name: ROOT_NAME, type: root.type, label: ROOT_NAME }];
  const visit = (node: SceneNode) => {
    if (node.type === 'animator' || node.type === 'particles' || node.props?.referenceable === true) {
      options.push({ id: node.id, name: node.name, type: node.type, label: `${node.name} · ${node.type}` });
    }
    if (node.type !== 'scene') for (const child of node.children ?? []) visit(child);
  };
  for (const child of root.children ?? []) visit(child);
  return options;
}

/** A scene node anywhere in the tree, the root included. */
export function findSceneNode(root: SceneNode, id: string): SceneNode | null {
  if (root.id === id) return root;
  for (const child of root.children ?? []) {
    const found = findSceneNode(child, id);
    if (found) return found;
  }
  return null;
}

export function sceneVarDefsOf(root: SceneNode): SceneVarDef[] {
  const defs = root.props?.sceneVars;
  return Array.isArray(defs) ? (defs as SceneVarDef[]) : [];
}

/** The type of a variable node's value port: the chosen variable's, else any. */
export function variableValueType(node: ScriptGraphNode, sceneVars: readonly SceneVarDef[], projectVars: ProjectVariables): ScriptDataType {
  const name = node.data.varName;
  if (!name) return 'any';
  if (node.data.varScope === 'scene') {
    const type = sceneVars.find((def) => def.key === name)?.type;
    if (type === 'bool') return 'boolean';
    return type === 'number' || type === 'string' ? type : 'any';
  }
  if (node.data.varScope === 'store') {
    if (!Object.hasOwn(projectVars, name)) return 'any';
    const value = projectVars[name];
    if (Array.isArray(value)) return 'array';
    const type = typeof value;
    return type === 'boolean' || type === 'number' || type === 'string' ? type : 'any';
  }
  return 'any';
}

/** The distinct names the graph's Set Script Variable nodes write. */
export function scriptVariableNames(graph: ScriptGraph): string[] {
  const names = graph.nodes
    .filter((node) => node.data.nodeType === 'setScriptVar' && node.data.varName)
    .map((node) => node.data.varName!);
  return [...new Set(names)];
}

export function customFunctions(graph: ScriptGraph): ScriptGraphNode[] {
  return graph.nodes.filter((node) => node.data.nodeType === 'customFunction');
}

/** What feeds a Set Scene Node Property's target: the chosen element, another node, or nothing. */
export type TargetWiring = { kind: 'unwired' } | { kind: 'connected' } | { kind: 'sceneNode'; node: SceneNode | null };

export function targetWiring(graph: ScriptGraph, node: ScriptGraphNode, root: SceneNode): TargetWiring {
  const edge = graph.edges.find((candidate) => candidate.target === node.id && candidate.targetHandle === 'data-in-target');
  if (!edge) return { kind: 'unwired' };
  const source = graph.nodes.find((candidate) => candidate.id === edge.source);
  if (source?.data.nodeType !== 'getSceneNode') return { kind: 'connected' };
  return { kind: 'sceneNode', node: source.data.targetId ? findSceneNode(root, source.data.targetId) : null };
}
