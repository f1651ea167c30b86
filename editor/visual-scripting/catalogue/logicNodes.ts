// Logic: comparisons and null tests, each a pure data node.
import { data, defineNodes, type NodeRow } from './defineNodes';
import { literal, port } from './ports';

const result = [port('result', 'boolean')];

const compare = (type: string, label: string, operator: string, inputType: 'any' | 'number', description: string): NodeRow => ({
  type, label, description, dataIn: [literal('a', inputType), literal('b', inputType)], dataOut: result,
  compile: data((input) => `(${input('a')} ${operator} ${input('b')})`),
});

const nullTest = (type: string, label: string, operator: string, description: string): NodeRow => ({
  type, label, description, dataIn: [literal('x', 'any')], dataOut: result,
  compile: data((input) => `(${input('x')} ${operator} null)`),
});

export const LOGIC_NODES = defineNodes('Logic', [
  compare('logicEquals', 'Equals', '===', 'any', 'Tells whether a and b are the same value.'),
  compare('logicNotEquals', 'Not Equals', '!==', 'any', 'Tells whether a and b are different values.'),
  compare('logicGreaterThan', 'Greater Than', '>', 'number', 'Tells whether a is greater than b.'),
  compare('logicGreaterThanOrEqual', 'Greater Than Or Equal', '>=', 'number', 'Tells whether a is greater than or equal to b.'),
  compare('logicLessThan', 'Less Than', '<', 'number', 'Tells whether a is less than b.'),
  compare('logicLessThanOrEqual', 'Less Than Or Equal', '<=', 'number', 'Tells whether a is less than or equal to b.'),
  nullTest('logicIsNull', 'Is Null', '==', 'Tells whether x is null or undefined.'),
  nullTest('logicIsNotNull', 'Is Not Null', '!=', 'Tells whether x holds a value other than null or undefined.'),
  {
    type: 'logicNull', label: 'Null', dataOut: [port('result', 'any')],
    description: 'Gives the empty value null.',
    compile: data(() => 'null'),
  },
]);
