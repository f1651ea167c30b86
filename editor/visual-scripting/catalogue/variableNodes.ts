// Variables: the game's store variables, the scene's own variables and properties of the
// scene object. Store variables live in Store, scene variables in the scene's vars.
import { jsonCode } from '../../codeText';
import { commentLine, compileNext, resolveDataInput, statement } from '../compiler/chainCompiler';
import type { ScriptGraphNode } from '../graph/scriptGraphTypes';
import { scriptVariableNameProblem } from '../graph/scriptNames';
import { data, defineNodes, STATEMENT } from './defineNodes';
import { literal, port } from './ports';
import type { ScriptNodeCompiler } from '../compiler/compileContext';

const pickerRow = () => ({ rows: 1 });
const valueOut = [port('value', 'any')];
const valueIn = [literal('value', 'any')];

/** A variable node's name, or null while none is chosen. */
function chosenName(node: ScriptGraphNode): string | null {
  return typeof node.data.varName === 'string' && node.data.varName !== '' ? node.data.varName : null;
}

function setter(write: (name: string, value: string) => string): ScriptNodeCompiler {
  return {
    compileExec: (node, context) => {
      const name = chosenName(node);
      if (name === null) return commentLine(`${node.data.label}: no variable chosen`) + compileNext(context, node);
      return statement(context, node, write(name, resolveDataInput(context, node, 'value')));
    },
  };
}

const getter = (read: (name: string) => string) => data((_input, node) => {
  const name = chosenName(node);
  return name === null ? undefined : read(name);
});

// this.<name> is code: a name that is no identifier, or that would replace a member of the
// scene (onExit, dom, a compiled method), is not written.
const scriptName = (node: ScriptGraphNode) => {
  const name = chosenName(node);
  return name !== null && scriptVariableNameProblem(name) === null ? name : null;
};

export const VARIABLE_NODES = defineNodes('Variables', [
  {
    type: 'getStoreVar', label: 'Get Store Variable', dataOut: valueOut, pickerRows: pickerRow,
    defaultData: () => ({ varScope: 'store', varName: '' }),
    description: 'Reads a project variable from the game store.',
    compile: getter((name) => `Store.Get(${jsonCode(name)})`),
  },
  {
    type: 'setStoreVar', label: 'Set Store Variable', ...STATEMENT, dataIn: valueIn, pickerRows: pickerRow,
    defaultData: () => ({ varScope: 'store', varName: '' }),
    description: 'Writes a value to a project variable in the game store.',
    compile: setter((name, value) => `Store.Set(${jsonCode(name)}, ${value});`),
  },
  {
    type: 'getSceneVar', label: 'Get Scene Variable', dataOut: valueOut, pickerRows: pickerRow,
    defaultData: () => ({ varScope: 'scene', varName: '' }),
    description: 'Reads one of this scene\'s variables.',
    compile: getter((name) => `this.getLocalVar(${jsonCode(name)})`),
  },
  {
    type: 'setSceneVar', label: 'Set Scene Variable', ...STATEMENT, dataIn: valueIn, pickerRows: pickerRow,
    defaultData: () => ({ varScope: 'scene', varName: '' }),
    description: 'Writes a value to one of this scene\'s variables.',
    compile: setter((name, value) => `this.setLocalVar(${jsonCode(name)}, ${value});`),
  },
  {
    type: 'getScriptVar', label: 'Get Script Variable', dataOut: valueOut, pickerRows: pickerRow,
    defaultData: () => ({ varName: '' }),
    description: 'Reads a named property of this scene (this.<name>).',
    compile: data((_input, node) => {
      const name = scriptName(node);
      return name === null ? undefined : `this.${name}`;
    }),
  },
  {
    type: 'setScriptVar', label: 'Set Script Variable', ...STATEMENT, dataIn: valueIn, pickerRows: pickerRow,
    defaultData: () => ({ varName: '' }),
    description: 'Writes a value to a named property on this scene (this.<name>).',
    compile: {
      compileExec: (node, context) => {
        const name = scriptName(node);
        if (name === null) {
          const typed = chosenName(node);
          const reason = typed === null ? 'no variable name' : `"${typed}" cannot be used: ${scriptVariableNameProblem(typed)}`;
          return commentLine(`${node.data.label}: ${reason}`) + compileNext(context, node);
        }
        return statement(context, node, `this.${name} = ${resolveDataInput(context, node, 'value')};`);
      },
    },
  },
]);
