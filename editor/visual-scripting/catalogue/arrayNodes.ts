// Array: changing arrays in place and reading from them. Every form tolerates a missing array.
import { generatedName } from '../compiler/chainCompiler';
import type { ScriptPort } from '../graph/scriptGraphTypes';
import { data, defineNodes, exec, STATEMENT } from './defineNodes';
import { arrayPort, literal, port } from './ports';

export const MAKE_ARRAY_DEFAULT_COUNT = 2;

/** The value inputs of a Make Array with `count` values. */
export function makeArrayPorts(count: number): ScriptPort[] {
  return Array.from({ length: count }, (_, i) => literal(`value${i + 1}`, 'any', `value ${i + 1}`));
}

const valuePort = () => literal('value', 'any');
const indexPort = () => literal('index', 'number');

export const ARRAY_NODES = defineNodes('Array', [
  {
    type: 'arrayEmpty', label: 'Empty Array', dataOut: [port('result', 'array')],
    description: 'Gives a new array with nothing in it.',
    compile: data(() => '[]'),
  },
  {
    type: 'arrayMake', label: 'Make Array', dataIn: makeArrayPorts(MAKE_ARRAY_DEFAULT_COUNT), dataOut: [port('result', 'array')],
    pickerRows: () => ({ rows: 1 }),
    description: 'Gives a new array holding the values in order.',
    compile: data((input, node) => `[${node.data.dataIn.map((p) => input(p.id)).join(', ')}]`),
  },
  {
    type: 'arrayGet', label: 'Get At', dataIn: [arrayPort(), indexPort()], dataOut: [port('value', 'any')],
    description: 'Reads an element from an array by index.',
    compile: data((input) => `${input('array')}?.[${input('index')}]`),
  },
  {
    type: 'arrayAdd', label: 'Add To Array', ...STATEMENT, dataIn: [arrayPort(), valuePort()],
    description: 'Appends a value to the end of an array.',
    compile: exec((input) => `${input('array')}?.push(${input('value')});`),
  },
  {
    type: 'arrayInsertAt', label: 'Insert At', ...STATEMENT, dataIn: [arrayPort(), indexPort(), valuePort()],
    description: 'Inserts a value into an array before the given index.',
    compile: exec((input) => `${input('array')}?.splice(${input('index')}, 0, ${input('value')});`),
  },
  {
    type: 'arrayRemoveAt', label: 'Remove At', ...STATEMENT, dataIn: [arrayPort(), indexPort()],
    description: 'Removes the element at the given index from an array.',
    compile: exec((input) => `${input('array')}?.splice(${input('index')}, 1);`),
  },
  {
    type: 'arrayRemoveValue', label: 'Remove Value', ...STATEMENT, dataIn: [arrayPort(), valuePort()],
    description: 'Removes the first element equal to the value from an array.',
    compile: exec((input, node, context) => {
      // The position is a name of its own: a plain "i" would hide a loop counter the value reads.
      const i = generatedName(context, node, 'i');
      const array = input('array');
      return [`if (${array}) {`, `\tconst ${i} = ${array}.indexOf(${input('value')});`, `\tif (${i} > -1) ${array}.splice(${i}, 1);`, '}'];
    }),
  },
  {
    type: 'arrayClear', label: 'Clear Array', ...STATEMENT, dataIn: [arrayPort()],
    description: 'Removes every element from an array.',
    compile: exec((input) => `if (${input('array')}) ${input('array')}.length = 0;`),
  },
  {
    type: 'arraySetAt', label: 'Set At', ...STATEMENT, dataIn: [arrayPort(), indexPort(), valuePort()],
    description: 'Replaces the element at the given index of an array.',
    compile: exec((input) => `if (${input('array')}) ${input('array')}[${input('index')}] = ${input('value')};`),
  },
  {
    type: 'arraySort', label: 'Sort Array', ...STATEMENT, dataIn: [arrayPort()],
    description: 'Sorts an array in place, in the default text order.',
    compile: exec((input) => `${input('array')}?.sort();`),
  },
  {
    type: 'arrayReverse', label: 'Reverse Array', ...STATEMENT, dataIn: [arrayPort()],
    description: 'Reverses the order of an array\'s elements in place.',
    compile: exec((input) => `${input('array')}?.reverse();`),
  },
  {
    type: 'arrayLength', label: 'Array Length', dataIn: [arrayPort()], dataOut: [port('length', 'number')],
    description: 'Gives the number of elements in an array, 0 for none.',
    compile: data((input) => `(${input('array')}?.length ?? 0)`),
  },
  {
    type: 'arrayIndexOf', label: 'Index Of', dataIn: [arrayPort(), valuePort()], dataOut: [port('index', 'number')],
    description: 'Gives the index of the first element equal to the value, or -1.',
    compile: data((input) => `(${input('array')}?.indexOf(${input('value')}) ?? -1)`),
  },
  {
    type: 'arrayContains', label: 'Contains', dataIn: [arrayPort(), valuePort()], dataOut: [port('result', 'boolean')],
    description: 'Tells whether an array holds the value.',
    compile: data((input) => `(${input('array')}?.includes(${input('value')}) ?? false)`),
  },
  {
    type: 'arrayFind', label: 'Find', dataIn: [arrayPort(), literal('key', 'string'), valuePort()], dataOut: [port('result', 'any')],
    description: 'Gives the first element whose property key equals the value.',
    compile: data((input, node, context) => {
      const item = generatedName(context, node, 'item');
      return `${input('array')}?.find((${item}) => ${item}?.[${input('key')}] === ${input('value')})`;
    }),
  },
  {
    type: 'arraySlice', label: 'Slice', dataIn: [arrayPort(), literal('start', 'number'), literal('end', 'number')], dataOut: [port('result', 'array')],
    description: 'Gives a copy of the part of an array from start up to, but not including, end.',
    compile: data((input) => `${input('array')}?.slice(${input('start')}, ${input('end')})`),
  },
  {
    type: 'arrayConcat', label: 'Concat', dataIn: [arrayPort(), port('other', 'array')], dataOut: [port('result', 'array')],
    description: 'Gives a new array with the elements of both arrays, one after the other.',
    compile: data((input) => `${input('array')}?.concat(${input('other')})`),
  },
  {
    type: 'arrayJoin', label: 'Join', dataIn: [arrayPort(), literal('separator', 'string')], dataOut: [port('result', 'string')],
    description: 'Gives the elements of an array as one text, with the separator between them.',
    compile: data((input) => `${input('array')}?.join(${input('separator')})`),
  },
]);

