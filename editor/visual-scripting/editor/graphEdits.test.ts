// Steppers, duplicates, deletes and keeping calls in step with their functions.
import { describe, expect, it } from 'vitest';
import { compileScriptGraph } from '../compiler/compileScriptGraph';
import { graphBuilder } from '../testing/graphBuilder';
import {
  addFunctionArgument, addScriptNode, deleteScriptNode, duplicateScriptNodes, removeLastFunctionArgument, setCallTarget,
  setStepperCount, stepperCount,
} from './graphEdits';

const wires = (graph: ReturnType<typeof graphBuilder>['graph']) => graph.edges.map((e) => `${e.source}:${e.sourceHandle}>${e.target}:${e.targetHandle}`);

describe('steppers', () => {
  it('lowering a Sequence from 4 to 2 removes the wires of outputs 3 and 4', () => {
    const g = graphBuilder();
    const sequence = g.node('sequence');
    const targets = [1, 2, 3, 4].map(() => g.node('appQuit'));
    targets.forEach((target, i) => g.exec(sequence, target, String(i + 1)));
    setStepperCount(g.graph, sequence, 2);
    expect(sequence.data.execOut).toEqual(['1', '2']);
    expect(wires(g.graph)).toEqual(['n1:exec-out-1>n2:exec-in', 'n1:exec-out-2>n3:exec-in']);
    setStepperCount(g.graph, sequence, 5);
    expect(sequence.data.execOut).toEqual(['1', '2', '3', '4', '5']);
    expect(g.graph.edges).toHaveLength(2);
  });

  it.each([
    ['arrayMake', 3, ['value1', 'value2', 'value3'], ['value 1', 'value 2', 'value 3']],
    ['arrayMake', 0, ['value1'], ['value 1']],
    ['arrayMake', 12, ['value1', 'value2', 'value3', 'value4', 'value5', 'value6', 'value7', 'value8'], null],
    ['dictMake', 1, ['key1', 'value1'], ['key 1', 'value 1']],
    ['dictMake', 3, ['key1', 'value1', 'key2', 'value2', 'key3', 'value3'], null],
  ])('%s set to %d has the inputs %j', (type, count, ids, labels) => {
    const g = graphBuilder();
    const node = g.node(type);
    setStepperCount(g.graph, node, count);
    expect(node.data.dataIn.map((port) => port.id)).toEqual(ids);
    if (labels) expect(node.data.dataIn.map((port) => port.label)).toEqual(labels);
    expect(stepperCount(node)).toBe(type === 'dictMake' ? ids.length / 2 : ids.length);
  });

  it('lowering Make Dictionary drops the wires and literals of the removed pair only', () => {
    const g = graphBuilder();
    const dict = g.node('dictMake');
    const a = g.node('appVersion');
    g.data(a, 'result', dict, 'key1');
    g.data(a, 'result', dict, 'value2');
    dict.data.literals = { key2: 'b', value1: '1' };
    setStepperCount(g.graph, dict, 1);
    expect(wires(g.graph)).toEqual(['n2:data-out-result>n1:data-in-key1']);
    expect(dict.data.literals).toEqual({ value1: '1' });
  });
});

describe('custom functions and their calls', () => {
  function setUp() {
    const g = graphBuilder();
    const fn = g.node('customFunction', { label: 'giveItem' });
    const call = g.node('callFunction');
    const other = g.node('callFunction');
    const value = g.node('mathPi');
    return { g, fn, call, other, value };
  }

  it('a call takes one literal input per argument of its target, in order', () => {
    const { g, fn, call } = setUp();
    addFunctionArgument(g.graph, fn, 'item');
    setCallTarget(g.graph, call, fn.id);
    addFunctionArgument(g.graph, fn, 'amount');
    expect(fn.data.dataOut.map((port) => [port.label, port.dataType])).toEqual([['item', 'any'], ['amount', 'any']]);
    expect(call.data.dataIn.map((port) => [port.id, port.label, port.dataType, port.allowLiteral])).toEqual(
      fn.data.args!.map((arg) => [arg.id, arg.name, 'any', true]),
    );
  });

  it('removing the last argument drops its wires on both sides and keeps the others', () => {
    const { g, fn, call, value } = setUp();
    addFunctionArgument(g.graph, fn, 'item');
    addFunctionArgument(g.graph, fn, 'amount');
    setCallTarget(g.graph, call, fn.id);
    const [item, amount] = fn.data.args!;
    const body = g.node('utilLog');
    g.data(fn, amount.id, body, 'message');
    g.data(value, 'result', call, item.id);
    g.data(value, 'result', call, amount.id);
    call.data.literals[amount.id] = '3';
    removeLastFunctionArgument(g.graph, fn);
    expect(call.data.dataIn.map((port) => port.label)).toEqual(['item']);
    expect(wires(g.graph)).toEqual([`n4:data-out-result>n2:data-in-${item.id}`]);
    expect(call.data.literals).toEqual({});
  });

  it('deleting a custom function empties the target and inputs of its calls only', () => {
    const { g, fn, call, other, value } = setUp();
    const second = g.node('customFunction', { label: 'other' });
    addFunctionArgument(g.graph, fn, 'item');
    setCallTarget(g.graph, call, fn.id);
    setCallTarget(g.graph, other, second.id);
    g.data(value, 'result', call, fn.data.args![0].id);
    deleteScriptNode(g.graph, fn.id);
    expect(call.data).toMatchObject({ targetFunctionId: '', dataIn: [] });
    expect(other.data.targetFunctionId).toBe(second.id);
    expect(g.graph.edges).toEqual([]);
    expect(g.graph.nodes.map((node) => node.id)).toEqual(['n2', 'n3', 'n4', 'n5']);
  });

  it('adds a node centred on the pointer with the catalogue data and the function name', () => {
    const g = graphBuilder();
    const node = addScriptNode(g.graph, 'customFunction', { x: 300, y: 100 }, 'openDoor');
    expect(node).toMatchObject({ position: { x: 205, y: 80 }, data: { nodeType: 'customFunction', label: 'openDoor', category: 'Functions', args: [], literals: {} } });
    expect(node!.id).toMatch(/^sgn-[0-9a-f-]{8}$/);
  });
});

describe('duplicateScriptNodes', () => {
  it('copies only the wires between copied nodes, 40 down and right, with fresh ids', () => {
    const g = graphBuilder();
    const enter = g.node('onEnter');
    const wait = g.node('wait', { literals: { seconds: '2' } });
    const quit = g.node('appQuit');
    wait.position = { x: 10, y: 20 };
    g.exec(enter, wait);
    g.exec(wait, quit);
    const copies = duplicateScriptNodes(g.graph, [wait.id, quit.id]);
    expect(copies.map((copy) => copy.data.nodeType)).toEqual(['wait', 'appQuit']);
    expect(copies[0].position).toEqual({ x: 50, y: 60 });
    expect(copies[0].data.literals).toEqual({ seconds: '2' });
    copies[0].data.literals.seconds = '5';
    expect(wait.data.literals.seconds).toBe('2');
    expect(g.graph.edges).toHaveLength(3);
    const copied = g.graph.edges[2];
    expect(copied).toMatchObject({ source: copies[0].id, target: copies[1].id, sourceHandle: 'exec-out-out', targetHandle: 'exec-in' });
    expect(copied.id).toMatch(/^sge-/);
  });

  it('a copied call of a copied function runs the copy, and the copy has a name of its own', () => {
    const g = graphBuilder();
    const fn = g.node('customFunction', { label: 'giveItem' });
    const call = g.node('callFunction');
    const outsideCall = g.node('callFunction');
    setCallTarget(g.graph, call, fn.id);
    setCallTarget(g.graph, outsideCall, fn.id);
    const [fnCopy, callCopy] = duplicateScriptNodes(g.graph, [fn.id, call.id]);
    expect(callCopy.data.targetFunctionId).toBe(fnCopy.id);
    expect(outsideCall.data.targetFunctionId).toBe(fn.id);
    expect(fnCopy.data.label).toBe('giveItem2');
    const [again] = duplicateScriptNodes(g.graph, [fnCopy.id]);
    expect(again.data.label).toBe('giveItem3');
    // Each function compiles to its own method: none hides another.
    const methods = compileScriptGraph(g.graph).match(/^async \w+/gm);
    expect(methods).toEqual(['async giveItem', 'async giveItem2', 'async giveItem3']);
  });
});
