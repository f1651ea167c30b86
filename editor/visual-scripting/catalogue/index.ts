// The catalogue of the script graph's node types, in catalogue order, with their compilers.
import type { ScriptGraphNode, ScriptGraphNodeData } from '../graph/scriptGraphTypes';
import { newScriptNodeId } from '../graph/scriptGraphTypes';
import { ACTION_NODES } from './actionNodes';
import { ARRAY_NODES } from './arrayNodes';
import { DICTIONARY_NODES } from './dictionaryNodes';
import { FLOW_NODES } from './flowNodes';
import { FUNCTION_NODES } from './functionNodes';
import { LOGIC_NODES } from './logicNodes';
import { MATH_NODES } from './mathNodes';
import { ASSET_NODES, AUDIO_NODES } from './mediaNodes';
import { REVEAL_NODES, UTILITY_NODES } from './revealNodes';
import { SCENE_NODES } from './sceneNodes';
import type { ScriptNodeCompiler } from '../compiler/compileContext';
import type { ScriptNodeCategory, ScriptNodeSpec } from './scriptNodeTypes';
import { APPLICATION_NODES, INPUT_NODES, SAVE_NODES } from './systemNodes';
import { VARIABLE_NODES } from './variableNodes';

const ENTRIES = [
  ...FUNCTION_NODES, ...FLOW_NODES, ...VARIABLE_NODES, ...ACTION_NODES, ...SCENE_NODES, ...MATH_NODES,
  ...LOGIC_NODES, ...ARRAY_NODES, ...DICTIONARY_NODES, ...APPLICATION_NODES, ...INPUT_NODES, ...SAVE_NODES,
  ...ASSET_NODES, ...AUDIO_NODES, ...UTILITY_NODES, ...REVEAL_NODES,
];

/** Every node type by its key, in catalogue order. */
export const SCRIPT_NODE_DEFS: Readonly<Record<string, ScriptNodeSpec>> = Object.freeze(
  Object.fromEntries(ENTRIES.map((entry) => [entry.spec.type, entry.spec])));

/** The compiler of every type that has one. */
export const SCRIPT_NODE_COMPILERS: Readonly<Record<string, ScriptNodeCompiler>> = Object.freeze(
  Object.fromEntries(ENTRIES.flatMap((entry) => (entry.compiler ? [[entry.spec.type, entry.compiler]] : []))));

/** The categories in palette order. */
export const SCRIPT_NODE_CATEGORIES: readonly ScriptNodeCategory[] = [
  'Functions', 'Flow', 'Variables', 'Actions', 'Audio', 'Scene', 'Assets', 'Save',
  'Input', 'Application', 'Reveal', 'Math', 'Logic', 'Array', 'Dictionary', 'Utility',
];

/** A category's node types in catalogue order, as the palette lists them. */
export function scriptNodesOfCategory(category: ScriptNodeCategory): ScriptNodeSpec[] {
  return Object.values(SCRIPT_NODE_DEFS).filter((spec) => spec.category === category);
}

/** A new node of a type at a graph position; its ports are copies that then belong to the node. */
export function createScriptNode(type: string, position: { x: number; y: number }, label?: string): ScriptGraphNode | null {
  const spec = SCRIPT_NODE_DEFS[type];
  if (!spec) return null;
  const data: ScriptGraphNodeData = {
    nodeType: spec.type,
    label: label ?? spec.label,
    category: spec.category,
    execIn: spec.execIn,
    execOut: [...spec.execOut],
    dataIn: spec.dataIn.map((port) => ({ ...port })),
    dataOut: spec.dataOut.map((port) => ({ ...port })),
    literals: {},
    ...spec.defaultData?.(),
  };
  return { id: newScriptNodeId(), position: { ...position }, data };
}

export { REVEAL_EVENT_NAMES, LOG_LEVELS } from './revealNodes';
export { actionsForTarget, actionTakesArgument, sceneNodeAction } from './sceneNodeActions';
export { makeArrayPorts } from './arrayNodes';
export { makeDictionaryPorts } from './dictionaryNodes';
export { SCENE_ROOT_ID } from './sceneNodes';
export type * from './scriptNodeTypes';
export { methodText } from './functionNodes';
export { registeredEventName } from './revealNodes';
export { revealHandlerParameter } from './revealNodes';
export { unregisterLine } from './revealNodes';
