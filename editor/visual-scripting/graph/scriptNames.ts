// Names that an author types and the compiler writes into code: function and argument
// names, script variables and reveal event names. Each check answers the message that
// refuses a name, or null when the name may be used.
import { isIdentifier } from '../../codeText';
import type { ScriptGraph, ScriptGraphNode } from './scriptGraphTypes';

/** Members that the runtime and the scene compiler give every scene object. */
export const SCENE_MEMBER_NAMES: ReadonlySet<string> = new Set([
  'onEnter', 'onStart', 'onExit', 'render', 'onMounted', 'onUnmounted', 'vars', 'dom', 'root',
  'attachedScenes', 'startAttachedScenes', 'getLocalVar', 'setLocalVar', '_setupDomHelpers',
  'constructor', '__proto__',
]);

/** Globals that compiled statements call; a parameter of the same name would capture them. */
export const RUNTIME_GLOBAL_NAMES: ReadonlySet<string> = new Set([
  'Store', 'Assets', 'Logger', 'SceneManager', 'AudioManager', 'SaveManager', 'InputManager',
  'DragDropManager', 'Application', 'Revealer', 'delay', 'invoke', 'nextFrame', 'log', 'logWarning',
  'logError', 'appVersion', 'korvelVersion', 'Math', 'Object', 'Array', 'JSON', 'window', 'document',
]);

const FUNCTION_NAME = /^[a-z][a-zA-Z0-9_]*$/;
const ARGUMENT_NAME = /^[a-zA-Z_][a-zA-Z0-9_]*$/;
const EVENT_NAME = /^[A-Za-z0-9_]+$/;

function customFunctionNames(graph: ScriptGraph, exceptNodeId?: string): string[] {
  return graph.nodes
    .filter((node) => node.data.nodeType === 'customFunction' && node.id !== exceptNodeId)
    .map((node) => node.data.label);
}

function revealHandlerNames(graph: ScriptGraph): string[] {
  return graph.nodes
    .filter((node) => node.data.nodeType === 'registerRevealEvent' && node.data.eventName)
    .map((node) => `on${node.data.eventName}`);
}

/** A custom function's name: a method of the scene, so no other member may have it. */
export function functionNameProblem(name: string, graph: ScriptGraph, exceptNodeId?: string): string | null {
  const trimmed = name.trim();
  if (trimmed === '') return 'Enter a function name.';
  if (!FUNCTION_NAME.test(trimmed)) return 'No spaces, the first character must be a letter and lowercase.';
  if (customFunctionNames(graph, exceptNodeId).includes(trimmed)) return 'A function with that name already exists.';
  if (SCENE_MEMBER_NAMES.has(trimmed) || revealHandlerNames(graph).includes(trimmed)) return 'The scene already uses that name.';
  return null;
}

/** An argument name: a parameter of the method, so no keyword and no runtime global. */
export function argumentNameProblem(name: string, existing: readonly string[]): string | null {
  const trimmed = name.trim();
  if (trimmed === '') return 'Enter an argument name.';
  if (!ARGUMENT_NAME.test(trimmed)) return 'No spaces, must start with a letter or underscore.';
  if (existing.includes(trimmed)) return 'An argument with that name already exists.';
  if (!isIdentifier(trimmed) || RUNTIME_GLOBAL_NAMES.has(trimmed)) return 'That name is reserved by the game.';
  return null;
}

/** A script variable's name: written as this.<name>, so it may not replace a scene member. */
export function scriptVariableNameProblem(name: string, graph?: ScriptGraph): string | null {
  const trimmed = name.trim();
  if (trimmed === '') return 'Enter a variable name.';
  if (!/^[A-Za-z_$][A-Za-z0-9_$]*$/.test(trimmed)) return 'No spaces, must start with a letter or underscore.';
  if (SCENE_MEMBER_NAMES.has(trimmed) || trimmed.startsWith('_on')) return 'The scene already uses that name.';
  if (graph && (customFunctionNames(graph).includes(trimmed) || revealHandlerNames(graph).includes(trimmed))) {
    return 'The scene already uses that name.';
  }
  return null;
}

/** A reveal event's name: the handler is the method on<Event>, so it must fit an identifier. */
export function revealEventNameProblem(name: string, graph?: ScriptGraph): string | null {
  if (name === '') return 'Enter an event name.';
  if (!EVENT_NAME.test(name)) return 'Letters, digits and underscores only.';
  if (graph && customFunctionNames(graph).includes(`on${name}`)) return 'The scene already uses that name.';
  return null;
}

/**
 * Why a Custom Function node cannot be compiled as a method (a name or argument that the
 * editor would have refused, say from a file edited by hand), or null when it can.
 */
export function usableFunctionProblem(node: ScriptGraphNode, graph: ScriptGraph): string | null {
  const name = node.data.label;
  if (!FUNCTION_NAME.test(name)) return 'No spaces, the first character must be a letter and lowercase.';
  if (SCENE_MEMBER_NAMES.has(name) || revealHandlerNames(graph).includes(name)) return 'The scene already uses that name.';
  const seen: string[] = [];
  for (const arg of node.data.args ?? []) {
    const problem = argumentNameProblem(arg.name, seen);
    if (problem) return `argument "${arg.name}": ${problem}`;
    seen.push(arg.name);
  }
  return null;
}
