// Dictionary: plain objects used as maps from text keys to values.
import { generatedName } from '../compiler/chainCompiler';
import type { ScriptPort } from '../graph/scriptGraphTypes';
import { data, defineNodes, exec, STATEMENT } from './defineNodes';
import { dictionaryPort, literal, port } from './ports';

export const MAKE_DICTIONARY_DEFAULT_PAIRS = 2;

/** The key and value inputs of a Make Dictionary with `pairs` entries. */
export function makeDictionaryPorts(pairs: number): ScriptPort[] {
  return Array.from({ length: pairs }, (_, i) => [
    literal(`key${i + 1}`, 'string', `key ${i + 1}`),
    literal(`value${i + 1}`, 'any', `value ${i + 1}`),
  ]).flat();
}

const keyPort = () => literal('key', 'string');

export const DICTIONARY_NODES = defineNodes('Dictionary', [
  {
    type: 'dictEmpty', label: 'Empty Dictionary', dataOut: [port('result', 'any')],
    description: 'Gives a new dictionary with no entries.',
    compile: data(() => '{}'),
  },
  {
    type: 'dictMake', label: 'Make Dictionary', dataIn: makeDictionaryPorts(MAKE_DICTIONARY_DEFAULT_PAIRS), dataOut: [port('result', 'any')],
    pickerRows: () => ({ rows: 1 }),
    description: 'Gives a new dictionary holding the key and value pairs.',
    compile: data((input, node) => {
      const pairs = node.data.dataIn.filter((p) => /^key\d+$/.test(p.id)).map((p) => `[${input(p.id)}]: ${input(`value${p.id.slice(3)}`)}`);
      return `{ ${pairs.join(', ')} }`;
    }),
  },
  {
    type: 'dictSet', label: 'Set Value', ...STATEMENT, dataIn: [dictionaryPort(), keyPort(), literal('value', 'any')],
    description: 'Sets the value stored under a key of a dictionary.',
    compile: exec((input) => `if (${input('dictionary')}) ${input('dictionary')}[${input('key')}] = ${input('value')};`),
  },
  {
    type: 'dictRemoveKey', label: 'Remove Key', ...STATEMENT, dataIn: [dictionaryPort(), keyPort()],
    description: 'Removes a key and its value from a dictionary.',
    compile: exec((input) => `if (${input('dictionary')}) delete ${input('dictionary')}[${input('key')}];`),
  },
  {
    type: 'dictClear', label: 'Clear Dictionary', ...STATEMENT, dataIn: [dictionaryPort()],
    description: 'Removes every entry from a dictionary.',
    compile: exec((input, node, context) => {
      const d = input('dictionary');
      const k = generatedName(context, node, 'k');
      return `if (${d}) { for (const ${k} of Object.keys(${d})) delete ${d}[${k}]; }`;
    }),
  },
  {
    type: 'dictGet', label: 'Get Value', dataIn: [dictionaryPort(), keyPort()], dataOut: [port('value', 'any')],
    description: 'Reads the value stored under a key of a dictionary.',
    compile: data((input) => `${input('dictionary')}?.[${input('key')}]`),
  },
  {
    type: 'dictHasKey', label: 'Has Key', dataIn: [dictionaryPort(), keyPort()], dataOut: [port('result', 'boolean')],
    description: 'Tells whether a dictionary has an entry for the key.',
    compile: data((input) => `(${input('dictionary')}?.hasOwnProperty(${input('key')}) ?? false)`),
  },
  {
    type: 'dictSize', label: 'Dictionary Size', dataIn: [dictionaryPort()], dataOut: [port('size', 'number')],
    description: 'Gives the number of entries in a dictionary.',
    compile: data((input) => `(${input('dictionary')} ? Object.keys(${input('dictionary')}).length : 0)`),
  },
  {
    type: 'dictKeys', label: 'Get Keys', dataIn: [dictionaryPort()], dataOut: [port('result', 'array')],
    description: 'Gives the keys of a dictionary as an array.',
    compile: data((input) => `(${input('dictionary')} ? Object.keys(${input('dictionary')}) : [])`),
  },
  {
    type: 'dictValues', label: 'Get Values', dataIn: [dictionaryPort()], dataOut: [port('result', 'array')],
    description: 'Gives the values of a dictionary as an array.',
    compile: data((input) => `(${input('dictionary')} ? Object.values(${input('dictionary')}) : [])`),
  },
  {
    type: 'dictMerge', label: 'Merge', dataIn: [dictionaryPort(), port('other', 'any')], dataOut: [port('result', 'any')],
    description: 'Gives a new dictionary with the entries of both; the other\'s win where keys meet.',
    compile: data((input) => `{ ...${input('dictionary')}, ...${input('other')} }`),
  },
]);
