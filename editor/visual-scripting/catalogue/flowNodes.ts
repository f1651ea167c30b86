// Flow: branches, sequences, waits, loops and return.
import {
  compileArms, compileBody, compileChain, compileNext, compileOwnChain, execTarget, generatedName, resolveDataInput,
} from '../compiler/chainCompiler';
import { defineNodes, exec, STATEMENT } from './defineNodes';
import { literal, port } from './ports';

export const SEQUENCE_DEFAULT_OUTPUTS = ['1', '2', '3', '4'];

export const FLOW_NODES = defineNodes('Flow', [
  {
    type: 'branch', label: 'Branch (If)', execIn: true, execOut: ['True', 'False'],
    dataIn: [literal('condition', 'boolean')],
    description: 'Runs True when the condition holds, otherwise False.',
    compile: {
      compileExec: (node, context) => {
        const condition = resolveDataInput(context, node, 'condition');
        const { arms: [onTrue, onFalse], merge } = compileArms(context, node, ['True', 'False']);
        let text = '';
        if (onTrue && onFalse) text = `if (${condition}) {\n${onTrue}} else {\n${onFalse}}\n`;
        else if (onTrue) text = `if (${condition}) {\n${onTrue}}\n`;
        else if (onFalse) text = `if (!${condition}) {\n${onFalse}}\n`;
        return text + compileChain(context, merge);
      },
    },
  },
  {
    type: 'sequence', label: 'Sequence', execIn: true, execOut: SEQUENCE_DEFAULT_OUTPUTS,
    description: 'Runs each of its outputs in turn, from the first to the last.',
    pickerRows: () => ({ rows: 1 }),
    compile: {
      compileExec: (node, context) => node.data.execOut
        .map((output) => compileOwnChain(context, execTarget(context, node, output)))
        .join(''),
    },
  },
  {
    type: 'wait', label: 'Wait', ...STATEMENT,
    dataIn: [literal('seconds', 'number')],
    description: 'Pauses for the given number of seconds before continuing.',
    compile: exec((input) => `await delay(${input('seconds')} * 1000);`),
  },
  {
    type: 'loop', label: 'Loop', execIn: true, execOut: ['Completed', 'Loop Body'],
    dataIn: [literal('count', 'number')], dataOut: [port('index', 'number')],
    description: 'Runs Loop Body count times, then Completed once.',
    compile: {
      compileExec: (node, context) => {
        const i = generatedName(context, node, 'i');
        const count = resolveDataInput(context, node, 'count');
        const body = compileBody(context, execTarget(context, node, 'Loop Body'));
        return `for (let ${i} = 0; ${i} < ${count}; ${i}++) {\n${body}}\n` + compileNext(context, node, 'Completed');
      },
      compileData: (node, outputId, context) => (outputId === 'index' ? generatedName(context, node, 'i') : undefined),
    },
  },
  {
    type: 'forEach', label: 'For Each Loop', execIn: true, execOut: ['Completed', 'Loop Body'],
    dataIn: [port('array', 'array')], dataOut: [port('element', 'any'), port('index', 'number')],
    description: 'Runs Loop Body once for every element of the array, then Completed once.',
    compile: {
      compileExec: (node, context) => {
        const element = generatedName(context, node, 'element');
        const index = generatedName(context, node, 'index');
        const array = resolveDataInput(context, node, 'array');
        const body = compileBody(context, execTarget(context, node, 'Loop Body'));
        // Array.from over "?? []": a missing array runs the body no times instead of throwing.
        return `for (const [${index}, ${element}] of Array.from(${array} ?? []).entries()) {\n${body}}\n`
          + compileNext(context, node, 'Completed');
      },
      compileData: (node, outputId, context) => {
        if (outputId === 'element' || outputId === 'index') return generatedName(context, node, outputId);
        return undefined;
      },
    },
  },
  {
    type: 'return', label: 'Return', execIn: true,
    dataIn: [literal('returnValue', 'any', 'return Value')],
    description: 'Stops the current flow.',
    compile: { compileExec: (node, context) => `return ${resolveDataInput(context, node, 'returnValue')};\n` },
  },
]);
