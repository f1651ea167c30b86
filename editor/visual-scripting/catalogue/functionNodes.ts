// Functions: the scene's lifecycle methods, custom functions and calls to them.
import { camelToTitle } from '../../story';
import {
  commentLine, compileBody, compileNext, execTarget, findScriptNode, resolveDataInput, statement,
} from '../compiler/chainCompiler';
import type { ScriptGraphNode } from '../graph/scriptGraphTypes';
import { usableFunctionProblem } from '../graph/scriptNames';
import { defineNodes } from './defineNodes';
import type { ScriptCompileContext, ScriptNodeCompiler } from '../compiler/compileContext';

/** A scene-script member: its title comment, head, body and closing line. */
export function methodText(title: string, head: string, body: string): string {
  return [`// ${title}`, `${head} {`, body.replace(/\n$/, ''), '},'].join('\n') + '\n';
}

function lifecycleMethod(title: string, name: string): ScriptNodeCompiler {
  return {
    compileExec: (node, context) => {
      const start = execTarget(context, node, 'out');
      return start === undefined ? '' : methodText(title, `async ${name}()`, compileBody(context, start));
    },
  };
}

/** The custom function a Call Function node runs, when it exists and its names can be compiled. */
function callTarget(node: ScriptGraphNode, context: ScriptCompileContext): ScriptGraphNode | undefined {
  const target = findScriptNode(context, node.data.targetFunctionId || undefined);
  if (!target || target.data.nodeType !== 'customFunction') return undefined;
  return usableFunctionProblem(target, context.graph) === null ? target : undefined;
}

export const FUNCTION_NODES = defineNodes('Functions', [
  {
    type: 'onEnter', label: 'On Enter', execOut: ['out'],
    description: 'Runs once, the moment this scene is entered, before onStart.',
    compile: lifecycleMethod('On Enter', 'onEnter'),
  },
  {
    type: 'onStart', label: 'On Start', execOut: ['out'],
    description: 'Runs once this scene and every scene attached to it have entered.',
    compile: lifecycleMethod('On Start', 'onStart'),
  },
  {
    // The first On Exit is compiled by the graph compiler, which adds the reveal handlers to unregister.
    type: 'onExit', label: 'On Exit', execOut: ['out'],
    description: 'Runs once when this scene is unmounted.',
    compile: lifecycleMethod('On Exit', 'onExit'),
  },
  {
    type: 'customFunction', label: 'Custom Function', execOut: ['out'],
    description: 'Defines a named function you can trigger elsewhere with Call Function. Add arguments to pass values in.',
    pickerRows: () => ({ rows: 1 }),
    defaultData: () => ({ args: [] }),
    compile: {
      compileExec: (node, context) => {
        const name = node.data.label;
        const problem = usableFunctionProblem(node, context.graph);
        if (problem) return commentLine(`Custom Function "${name}" is not compiled: ${problem}`);
        const args = (node.data.args ?? []).map((arg) => arg.name).join(', ');
        return methodText(camelToTitle(name), `async ${name}(${args})`, compileBody(context, execTarget(context, node, 'out')));
      },
      compileData: (node, outputId, context) => {
        if (usableFunctionProblem(node, context.graph)) return undefined;
        return node.data.args?.find((arg) => arg.id === outputId)?.name;
      },
    },
  },
  {
    type: 'callFunction', label: 'Call Function', execIn: true, execOut: ['out'],
    description: 'Runs a Custom Function defined elsewhere in this graph.',
    pickerRows: () => ({ rows: 2 }),
    defaultData: () => ({ targetFunctionId: '', await: true }),
    compile: {
      compileExec: (node, context) => {
        const target = callTarget(node, context);
        if (!target) return compileNext(context, node);
        const args = (target.data.args ?? []).map((arg) => resolveDataInput(context, node, arg.id)).join(', ');
        return statement(context, node, `${node.data.await === false ? '' : 'await '}this.${target.data.label}(${args});`);
      },
    },
  },
]);
