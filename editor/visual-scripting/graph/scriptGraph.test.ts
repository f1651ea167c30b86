// The graph record: repair on load, wiring rules and the names that go into code.
import { describe, expect, it } from 'vitest';
import { graphBuilder } from '../testing/graphBuilder';
import { connectPorts } from './connectPorts';
import { ensureScriptGraph } from './ensureScriptGraph';
import { argumentNameProblem, functionNameProblem, revealEventNameProblem, scriptVariableNameProblem } from './scriptNames';

describe('ensureScriptGraph', () => {
  it.each([
    ['nothing', undefined, { nodes: [], edges: [], groups: [] }],
    ['not an object', 'graph', { nodes: [], edges: [], groups: [] }],
    ['nodes but no edges', { nodes: [{ id: 'n1', position: { x: 1, y: 2 }, data: { nodeType: 'onEnter', execOut: ['out'], dataIn: [], dataOut: [], literals: {}, execIn: false, label: 'On Enter', category: 'Functions' } }] },
      { nodes: [{ id: 'n1', position: { x: 1, y: 2 }, data: { nodeType: 'onEnter', execOut: ['out'], dataIn: [], dataOut: [], literals: {}, execIn: false, label: 'On Enter', category: 'Functions' } }], edges: [], groups: [] }],
    ['edges but nodes that are not a list', { nodes: {}, edges: [{ id: 'e', source: 'a', target: 'b', sourceHandle: 'exec-out-out', targetHandle: 'exec-in' }] },
      { nodes: [], edges: [{ id: 'e', source: 'a', target: 'b', sourceHandle: 'exec-out-out', targetHandle: 'exec-in' }], groups: [] }],
    ['broken elements', { nodes: [null, { id: 'x' }], edges: [{ id: 'e' }], groups: [{ id: 'g', nodeIds: [] }, 3] },
      { nodes: [], edges: [], groups: [{ id: 'g', nodeIds: [] }] }],
  ])('repairs %s', (_name, value, expected) => {
    const root = { props: { scriptGraph: value } as Record<string, unknown> };
    expect(ensureScriptGraph(root)).toEqual(expected);
    expect(root.props.scriptGraph).toEqual(expected);
  });

  it('fills the port lists of a node that lacks them', () => {
    const root = { props: { scriptGraph: { nodes: [{ id: 'n', data: { nodeType: 'wait' } }], edges: [] } } as Record<string, unknown> };
    expect(ensureScriptGraph(root).nodes[0]).toMatchObject({ position: { x: 0, y: 0 }, data: { execIn: false, execOut: [], dataIn: [], dataOut: [], literals: {} } });
  });
});

describe('connectPorts', () => {
  function setUp() {
    const g = graphBuilder();
    const enter = g.node('onEnter');
    const a = g.node('wait');
    const b = g.node('appQuit');
    const abs = g.node('mathAbs');
    const floor = g.node('mathFloor');
    return { g, enter, a, b, abs, floor };
  }
  const handles = (graph: ReturnType<typeof setUp>['g']['graph']) => graph.edges.map((e) => `${e.source}:${e.sourceHandle}>${e.target}:${e.targetHandle}`);

  it('replaces the wire of an exec output, and the wire into a data input', () => {
    const { g, enter, a, b, abs, floor } = setUp();
    connectPorts(g.graph, { nodeId: enter.id, handle: 'exec-out-out' }, { nodeId: a.id, handle: 'exec-in' });
    connectPorts(g.graph, { nodeId: b.id, handle: 'exec-in' }, { nodeId: enter.id, handle: 'exec-out-out' });
    connectPorts(g.graph, { nodeId: abs.id, handle: 'data-out-result' }, { nodeId: a.id, handle: 'data-in-seconds' });
    connectPorts(g.graph, { nodeId: floor.id, handle: 'data-out-result' }, { nodeId: a.id, handle: 'data-in-seconds' });
    expect(handles(g.graph)).toEqual([`n1:exec-out-out>n3:exec-in`, `n5:data-out-result>n2:data-in-seconds`]);
    expect(g.graph.edges.every((edge) => /^sge-[0-9a-f-]{8}$/.test(edge.id))).toBe(true);
  });

  it('adds the same data wire only once, and lets an output feed many inputs', () => {
    const { g, a, abs, floor } = setUp();
    const wire = () => connectPorts(g.graph, { nodeId: abs.id, handle: 'data-out-result' }, { nodeId: a.id, handle: 'data-in-seconds' });
    expect(wire()).toMatchObject({ ok: true });
    expect(wire()).toEqual({ ok: true, edge: null });
    connectPorts(g.graph, { nodeId: abs.id, handle: 'data-out-result' }, { nodeId: floor.id, handle: 'data-in-x' });
    expect(g.graph.edges).toHaveLength(2);
  });

  it.each([
    ['exec to data', 'exec-out-out', 'data-in-seconds', 'kind'],
    ['two inputs', 'exec-in', 'exec-in', 'direction'],
  ])('refuses %s', (_name, from, to, reason) => {
    const { g, enter, a } = setUp();
    expect(connectPorts(g.graph, { nodeId: enter.id, handle: from }, { nodeId: a.id, handle: to })).toEqual({ ok: false, reason });
    expect(g.graph.edges).toEqual([]);
  });

  it('refuses a wire that would close a loop of exec or data wires', () => {
    const { g, a, b, abs, floor } = setUp();
    g.exec(a, b);
    expect(connectPorts(g.graph, { nodeId: b.id, handle: 'exec-out-out' }, { nodeId: a.id, handle: 'exec-in' })).toEqual({ ok: false, reason: 'cycle' });
    g.data(abs, 'result', floor, 'x');
    expect(connectPorts(g.graph, { nodeId: floor.id, handle: 'data-out-result' }, { nodeId: abs.id, handle: 'data-in-x' })).toEqual({ ok: false, reason: 'cycle' });
    expect(connectPorts(g.graph, { nodeId: abs.id, handle: 'data-out-result' }, { nodeId: abs.id, handle: 'data-in-x' })).toEqual({ ok: false, reason: 'cycle' });
    expect(g.graph.edges).toHaveLength(2);
  });
});

describe('names that go into code', () => {
  const g = graphBuilder();
  g.node('customFunction', { label: 'giveItem' });
  g.node('registerRevealEvent', { eventName: 'SectionStart' });

  it.each([
    ['', 'Enter a function name.'],
    ['GiveItem', 'No spaces, the first character must be a letter and lowercase.'],
    ['give item', 'No spaces, the first character must be a letter and lowercase.'],
    ['giveItem', 'A function with that name already exists.'],
    ['onStart', 'The scene already uses that name.'],
    ['render', 'The scene already uses that name.'],
    ['onSectionStart', 'The scene already uses that name.'],
    ['onPlayClicked', null],
  ])('function name %j', (name, problem) => {
    expect(functionNameProblem(name, g.graph)).toBe(problem);
  });

  it.each([
    ['', [], 'Enter an argument name.'],
    ['2x', [], 'No spaces, must start with a letter or underscore.'],
    ['amount', ['amount'], 'An argument with that name already exists.'],
    ['class', [], 'That name is reserved by the game.'],
    ['await', [], 'That name is reserved by the game.'],
    ['AudioManager', [], 'That name is reserved by the game.'],
    ['delay', [], 'That name is reserved by the game.'],
    ['_amount', [], null],
  ])('argument name %j', (name, existing, problem) => {
    expect(argumentNameProblem(name, existing)).toBe(problem);
  });

  it.each([
    ['score', null], ['dom', 'The scene already uses that name.'], ['_onSectionStart', 'The scene already uses that name.'],
    ['giveItem', 'The scene already uses that name.'], ['my var', 'No spaces, must start with a letter or underscore.'],
  ])('script variable %j', (name, problem) => {
    expect(scriptVariableNameProblem(name, g.graph)).toBe(problem);
  });

  it.each([['Custom_1', null], ['my-event', 'Letters, digits and underscores only.'], ['', 'Enter an event name.']])('event name %j', (name, problem) => {
    expect(revealEventNameProblem(name, g.graph)).toBe(problem);
  });
});
