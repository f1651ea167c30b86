// Node sizes and port places, and the port finder that wires land on.
import { describe, expect, it } from 'vitest';
import { createScriptNode } from '../catalogue';
import { connectPorts } from '../graph/connectPorts';
import { graphBuilder } from '../testing/graphBuilder';
import { edgePath, findPortAt, hoversWrongKind, layoutScriptNode, noteHeight, oppositeDirection, portPoint } from './nodeLayout';

const data = (type: string, extra: Record<string, unknown> = {}) => ({ ...createScriptNode(type, { x: 0, y: 0 })!.data, ...extra });

describe('layoutScriptNode', () => {
  it.each([
    // header 26 + 8, at least 34
    ['a data node without inputs (PI)', data('mathPi'), 26 + 22 + 8],
    ['a root (On Enter): one exec row', data('onEnter'), 26 + 22 + 8],
    ['Wait: exec row and one input', data('wait'), 26 + 22 + 22 + 8],
    ['Branch: two exec rows, one input', data('branch'), 26 + 44 + 22 + 8],
    ['Loop: two exec rows, an input and an output', data('loop'), 26 + 44 + 22 + 22 + 8],
    ['Sequence: four outputs and a stepper row', data('sequence'), 26 + 88 + 24 + 8],
    ['Call Function: two picker rows', data('callFunction'), 26 + 22 + 48 + 8],
    ['Set Scene Node Property without action', data('setSceneNodeProperty'), 26 + 22 + 48 + 22 + 8],
    ['Set Scene Node Property with setText', data('setSceneNodeProperty', { action: 'setText' }), 26 + 22 + 72 + 22 + 8],
    ['Set Scene Node Property with setState', data('setSceneNodeProperty', { action: 'setState' }), 26 + 22 + 96 + 22 + 8],
    ['Register Reveal Event with a custom event', data('registerRevealEvent', { eventName: 'Mine' }), 26 + 22 + 48 + 44 + 8],
    ['Make Dictionary: two pairs', data('dictMake'), 26 + 24 + 88 + 22 + 8],
    ['Return: an exec input and no outputs', data('return'), 26 + 22 + 22 + 8],
  ])('%s', (_name, nodeData, height) => {
    const layout = layoutScriptNode(nodeData);
    expect(layout.width).toBe(190);
    expect(layout.height).toBe(height);
  });

  it('places every port on its row', () => {
    const ports = Object.fromEntries(layoutScriptNode(data('setSceneNodeProperty', { action: 'setText' })).ports.map((p) => [p.handle, [p.x, p.y]]));
    expect(ports).toEqual({
      'exec-in': [0, 26 + 11],
      'exec-out-out': [190, 26 + 11],
      // the argument row is picker row 2
      'data-in-actionArg': [0, 48 + 2 * 24 + 12],
      'data-in-target': [0, 48 + 72 + 11],
    });
    const branch = layoutScriptNode(data('branch')).ports.map((p) => [p.handle, p.x, p.y]);
    expect(branch).toEqual([['exec-in', 0, 26 + 22], ['exec-out-True', 190, 37], ['exec-out-False', 190, 59], ['data-in-condition', 0, 70 + 11]]);
  });

  it('sizes notes by estimated lines of 32 characters', () => {
    expect(noteHeight('short')).toBe(21);
    expect(noteHeight('a'.repeat(33))).toBe(34);
    expect(noteHeight('one\n\nthree')).toBe(47);
  });

  it('draws wires with a bend of half the distance, at most 120', () => {
    expect(edgePath(0, 0, 100, 50)).toBe('M 0 0 C 50 0, 50 50, 100 50');
    expect(edgePath(0, 0, 1000, 0)).toBe('M 0 0 C 120 0, 880 0, 1000 0');
    expect(edgePath(300, 10, 100, 10)).toBe('M 300 10 C 400 10, 0 10, 100 10');
  });
});

describe('wiring by the port finder', () => {
  function setUp() {
    const g = graphBuilder();
    const enter = g.node('onEnter');
    const wait = g.node('wait');
    const abs = g.node('mathAbs');
    enter.position = { x: 0, y: 0 };
    wait.position = { x: 300, y: 0 };
    abs.position = { x: 0, y: 200 };
    return { g, enter, wait, abs };
  }
  /** Drops a wire started at one port at a point near (dx, dy off) another port's centre. */
  function drop(g: ReturnType<typeof setUp>['g'], from: { nodeId: string; handle: string }, at: { x: number; y: number }) {
    const found = findPortAt(g.graph, at, from, oppositeDirection(from.handle));
    return found ? connectPorts(g.graph, from, { nodeId: found.nodeId, handle: found.place.handle }) : null;
  }

  it.each([
    ['on the port', 0, 0, 1],
    ['12 units off', 12, 0, 1],
    ['just over 12 units off', 9, 8.1, 0],
  ])('a drop %s of an exec input connects when within 12 units', (_name, dx, dy, count) => {
    const { g, enter, wait } = setUp();
    const target = portPoint(wait, 'exec-in')!;
    drop(g, { nodeId: enter.id, handle: 'exec-out-out' }, { x: target.x + dx, y: target.y + dy });
    expect(g.graph.edges).toHaveLength(count);
  });

  it('a data wire dropped on an exec port is marked invalid and connects nothing', () => {
    const { g, abs, wait } = setUp();
    const from = { nodeId: abs.id, handle: 'data-out-result' };
    const onExec = portPoint(wait, 'exec-in')!;
    expect(hoversWrongKind(g.graph, onExec, from)).toBe(true);
    expect(drop(g, from, onExec)).toEqual({ ok: false, reason: 'kind' });
    const onData = portPoint(wait, 'data-in-seconds')!;
    expect(hoversWrongKind(g.graph, onData, from)).toBe(false);
    expect(drop(g, from, onData)).toMatchObject({ ok: true });
    expect(g.graph.edges.map((e) => e.targetHandle)).toEqual(['data-in-seconds']);
  });

  it('a wire started at an input lands on an output and is stored output to input', () => {
    const { g, abs, wait } = setUp();
    drop(g, { nodeId: wait.id, handle: 'data-in-seconds' }, portPoint(abs, 'data-out-result')!);
    expect(g.graph.edges).toMatchObject([{ source: abs.id, sourceHandle: 'data-out-result', target: wait.id, targetHandle: 'data-in-seconds' }]);
  });

  it('a wire that would close a loop is refused', () => {
    const { g, enter, wait } = setUp();
    const quit = g.node('appQuit');
    quit.position = { x: 600, y: 0 };
    g.exec(enter, wait);
    g.exec(wait, quit);
    const back = drop(g, { nodeId: quit.id, handle: 'exec-out-out' }, portPoint(wait, 'exec-in')!);
    expect(back).toEqual({ ok: false, reason: 'cycle' });
    expect(g.graph.edges).toHaveLength(2);
  });
});
