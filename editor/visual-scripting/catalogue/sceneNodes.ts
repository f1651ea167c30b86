// Scene: reaching an element of this scene and acting on it.
import { identifierSafe, jsonCode, jsString, memberAccess } from '../../codeText';
import { commentLine, compileNext, numberText, resolveDataInput, statement } from '../compiler/chainCompiler';
import { ACTION_ARG_HANDLE, type ScriptGraphNode } from '../graph/scriptGraphTypes';
import type { ScriptCompileContext } from '../compiler/compileContext';
import { data, defineNodes, STATEMENT } from './defineNodes';
import { port } from './ports';
import { actionTakesArgument, sceneNodeAction } from './sceneNodeActions';

export const SCENE_ROOT_ID = '__root__';

/** The element of a scene node in the scene object's node map, as the scene compiler names it. */
export function sceneNodeExpression(targetId: string | undefined): string {
  if (!targetId) return 'undefined';
  return memberAccess('this.dom', targetId === SCENE_ROOT_ID ? 'root' : identifierSafe(targetId));
}

type ArgumentCode = { code: string | null } | { problem: string };

/**
 * The action's argument as code: a wired value as it is, else the typed text (as a number
 * for the numeric actions, else as a string); null when there is none.
 */
function argumentCode(node: ScriptGraphNode, context: ScriptCompileContext, numeric: boolean): ArgumentCode {
  if (context.graph.edges.some((edge) => edge.target === node.id && edge.targetHandle === ACTION_ARG_HANDLE)) {
    return { code: resolveDataInput(context, node, 'actionArg') };
  }
  const typed = typeof node.data.actionArg === 'string' ? node.data.actionArg : '';
  if (typed === '') return { code: null };
  if (!numeric) return { code: jsonCode(typed) };
  const number = numberText(typed);
  return number === null ? { problem: `needs a number, not ${jsString(typed)}` } : { code: number };
}

function compileSetProperty(node: ScriptGraphNode, context: ScriptCompileContext): string {
  const target = resolveDataInput(context, node, 'target');
  const action = sceneNodeAction(node.data.action);
  if (target === 'undefined' || !action) return compileNext(context, node);
  if (action.action === 'setState') {
    return statement(context, node, `${node.data.await ? 'await ' : ''}${target}.setState(${jsonCode(node.data.stateName ?? '')});`);
  }
  const argument = argumentCode(node, context, action.numeric === true);
  // Never NaN and never "= ;": without a usable number the node gives no statement.
  const problem = 'problem' in argument ? argument.problem : argument.code === null && action.needsArgument ? 'needs a number' : null;
  if (problem !== null) return commentLine(`${node.data.label}: ${action.label} ${problem}`) + compileNext(context, node);
  return statement(context, node, action.statement(target, 'code' in argument ? argument.code : null));
}

export const SCENE_NODES = defineNodes('Scene', [
  {
    type: 'getSceneNode', label: 'Get Scene Node', dataOut: [port('target', 'sceneNode')],
    pickerRows: () => ({ rows: 1 }),
    defaultData: () => ({ targetId: '' }),
    description: 'Gives an element of this scene, chosen from its referenceable nodes.',
    compile: data((_input, node) => sceneNodeExpression(node.data.targetId)),
  },
  {
    type: 'setSceneNodeProperty', label: 'Set Scene Node Property', ...STATEMENT, dataIn: [port('target', 'sceneNode')],
    pickerRows: (nodeData) => {
      if (nodeData.action === 'setState') return { rows: 4 };
      return actionTakesArgument(nodeData.action) ? { rows: 3, argRowIndex: 2 } : { rows: 2 };
    },
    defaultData: () => ({ action: '', stateName: '', actionArg: '', await: false }),
    description: 'Calls an action on a wired-in scene element (play, pause, set text, etc).',
    compile: { compileExec: compileSetProperty },
  },
]);
