// From a script graph to scene-script text: the root methods in graph order, the exit
// method (which unregisters every reveal handler that was registered), then the reveal
// handlers themselves, separated by blank lines.
import { SCRIPT_NODE_COMPILERS } from '../catalogue';
import { methodText } from '../catalogue';
import { registeredEventName, revealHandlerParameter, unregisterLine } from '../catalogue';
import type { ScriptCompileContext } from './compileContext';
import { repairScriptGraph } from '../graph/ensureScriptGraph';
import type { ScriptGraphNode } from '../graph/scriptGraphTypes';
import { compileBody, compileChain, createCompileContext, execTarget, indent, noteLines } from './chainCompiler';

const ROOT_TYPES = new Set(['onEnter', 'onStart', 'onExit', 'customFunction']);

/** The handler method of a Register Reveal Event node: its "out" chain, taking the event record. */
export function compileRevealHandler(node: ScriptGraphNode, context: ScriptCompileContext): string {
  const name = registeredEventName(node)!;
  const parameter = revealHandlerParameter(context, node);
  return methodText(`${name} handler`, `async on${name}(${parameter})`, compileBody(context, execTarget(context, node, 'out')));
}

/** The scene-script text of a graph; the graph itself is not changed. */
export function compileScriptGraph(graphValue: unknown): string {
  const graph = repairScriptGraph(JSON.parse(JSON.stringify(graphValue ?? {})));
  const context = createCompileContext(graph, SCRIPT_NODE_COMPILERS);
  const roots = graph.nodes.filter((node) => ROOT_TYPES.has(node.data.nodeType));
  const exitRoot = roots.find((node) => node.data.nodeType === 'onExit');
  const methods = roots.filter((node) => node !== exitRoot).map((node) => compileChain(context, node.id));

  const exitStart = exitRoot ? execTarget(context, exitRoot, 'out') : undefined;
  const exitChain = exitStart === undefined ? '' : compileBody(context, exitStart).replace(/\n$/, '');
  // A handler's own chain may register further handlers; each is compiled in turn.
  const handlers: string[] = [];
  for (let index = 0; index < context.pendingRegisterNodes.length; index += 1) {
    handlers.push(compileRevealHandler(context.pendingRegisterNodes[index], context));
  }
  // Built last, so that it unregisters every handler registered anywhere.
  const unregister = context.pendingRegisterNodes.map((node) => indent(unregisterLine(registeredEventName(node)!)));
  const exitBody = [exitChain, ...unregister].filter((part) => part !== '').join('\n');
  const exitMethod = (exitRoot ? noteLines(exitRoot) : '') + (exitBody === '' ? '' : methodText('On Exit', 'async onExit()', exitBody));

  return [...methods, exitMethod, ...handlers].filter((text) => text !== '').join('\n');
}
