// Whole graphs: the method forms, flow, the reveal handlers, and graphs that loop or are damaged.
import { describe, expect, it } from 'vitest';
import { checkSceneScriptSyntax } from '../../scene/script/sceneScriptSyntax';
import type { ScriptGraphNode, ScriptGraphNodeData } from '../graph/scriptGraphTypes';
import { enterBody } from '../testing/compileFixtures';
import { enterChain, graphBuilder, type GraphBuilder } from '../testing/graphBuilder';
import { compileScriptGraph } from './compileScriptGraph';

function compiled(build: (g: GraphBuilder) => void): string {
  const g = graphBuilder();
  build(g);
  const text = compileScriptGraph(g.graph);
  expect(checkSceneScriptSyntax(text)).toBeNull();
  return text;
}

describe('method forms', () => {
  it.each([
    ['an empty graph', () => {}, ''],
    ['an unwired On Enter', (g: GraphBuilder) => { g.node('onEnter'); }, ''],
    ['a Custom Function without a body', (g: GraphBuilder) => { g.node('customFunction', { label: 'giveItem' }); },
      '// Give Item\nasync giveItem() {\n\n},\n'],
    ['a Custom Function reading its argument', (g: GraphBuilder) => {
      const fn = g.node('customFunction', { label: 'addGold', args: [{ id: 'arg-1', name: 'amount' }, { id: 'arg-2', name: 'why' }] });
      const log = g.node('utilLog');
      g.exec(fn, log);
      g.data(fn, 'arg-1', log, 'message');
    }, '// Add Gold\nasync addGold(amount, why) {\n\tlog(amount);\n},\n'],
    ['On Start and an On Exit', (g: GraphBuilder) => {
      const exit = g.node('onExit');
      g.exec(exit, g.node('audioStopMusic'));
      g.exec(g.node('onStart'), g.node('appQuit'));
    }, '// On Start\nasync onStart() {\n\tApplication.Quit();\n},\n\n// On Exit\nasync onExit() {\n\tAudioManager.StopMusic(undefined);\n},\n'],
    ['two On Enter nodes, the later kept by the scene', (g: GraphBuilder) => {
      g.exec(g.node('onEnter'), g.node('appQuit'));
      g.exec(g.node('onEnter'), g.node('appRestart'));
    }, '// On Enter\nasync onEnter() {\n\tApplication.Quit();\n},\n\n// On Enter\nasync onEnter() {\n\tApplication.Restart();\n},\n'],
    ['a Custom Function whose argument is a keyword', (g: GraphBuilder) => {
      g.node('customFunction', { label: 'broken', args: [{ id: 'arg-1', name: 'class' }] });
    }, '// Custom Function "broken" is not compiled: argument "class": That name is reserved by the game.\n'],
  ])('%s', (_name, build, expected) => {
    expect(compiled(build)).toBe(expected);
  });

  it('calls a custom function with its arguments, awaited unless switched off', () => {
    const text = compiled((g) => {
      const fn = g.node('customFunction', { label: 'give', args: [{ id: 'arg-1', name: 'what' }] });
      const first = g.node('callFunction', {
        targetFunctionId: fn.id, dataIn: [{ id: 'arg-1', label: 'what', dataType: 'any', allowLiteral: true }], literals: { 'arg-1': 'sword' },
      });
      const second = g.node('callFunction', { targetFunctionId: fn.id, await: false });
      const gone = g.node('callFunction', { targetFunctionId: 'sgn-deleted' });
      const enter = g.node('onEnter');
      g.exec(enter, first);
      g.exec(first, second);
      g.exec(second, gone);
      g.exec(gone, g.node('appQuit'));
    });
    expect(enterBody(text)).toBe('await this.give("sword");\nthis.give(undefined);\nApplication.Quit();');
  });

  it('writes a note as comment lines above its node, at its indentation', () => {
    const text = compiled((g) => {
      const loop = g.node('loop', { literals: { count: '2' } });
      g.exec(g.node('onEnter'), loop);
      g.exec(loop, g.node('appQuit', { note: '  first line\nsecond line  ' }), 'Loop Body');
    });
    expect(enterBody(text)).toBe('for (let i$1 = 0; i$1 < 2; i$1++) {\n\t// first line\n\t// second line\n\tApplication.Quit();\n}');
  });
});

describe('flow', () => {
  function branchBody(wire: (g: GraphBuilder, branch: ScriptGraphNode) => void, data: Partial<ScriptGraphNodeData> = {}) {
    return enterBody(compiled((g) => {
      const branch = g.node('branch', data);
      g.exec(g.node('onEnter'), branch);
      wire(g, branch);
    }));
  }

  it.each([
    ['both arms', (g: GraphBuilder, b: ScriptGraphNode) => { g.exec(b, g.node('appQuit'), 'True'); g.exec(b, g.node('appRestart'), 'False'); },
      'if (undefined) {\n\tApplication.Quit();\n} else {\n\tApplication.Restart();\n}'],
    ['only True', (g: GraphBuilder, b: ScriptGraphNode) => { g.exec(b, g.node('appQuit'), 'True'); }, 'if (undefined) {\n\tApplication.Quit();\n}'],
    ['only False', (g: GraphBuilder, b: ScriptGraphNode) => { g.exec(b, g.node('appQuit'), 'False'); }, 'if (!undefined) {\n\tApplication.Quit();\n}'],
  ])('a Branch with %s', (_name, wire, expected) => {
    expect(branchBody(wire)).toBe(expected);
  });

  it('a Branch with neither arm compiles to nothing', () => {
    expect(branchBody(() => {})).toBe('');
  });

  it('compiles what follows arms that meet again once, after the if block', () => {
    const body = branchBody((g, first) => {
      const second = g.node('branch', { literals: { condition: 'false' } });
      const [quit, restart] = [g.node('appQuit'), g.node('appRestart')];
      g.exec(first, quit, 'True');
      g.exec(first, restart, 'False');
      g.exec(quit, second);
      g.exec(restart, second);
      const [pause, unpause, end] = [g.node('pauseReveal'), g.node('unpauseReveal'), g.node('utilLog', { literals: { message: 'end' } })];
      g.exec(second, pause, 'True');
      g.exec(second, unpause, 'False');
      g.exec(pause, end);
      g.exec(unpause, end);
    }, { literals: { condition: 'true' } });
    expect(body).toBe([
      'if (true) {', '\tApplication.Quit();', '} else {', '\tApplication.Restart();', '}',
      'if (false) {', '\tRevealer.Pause();', '} else {', '\tRevealer.Unpause();', '}',
      'log("end");',
    ].join('\n'));
  });

  it('keeps the text linear over a long run of if/else steps that meet again', () => {
    const text = compiled((g) => {
      let previous = g.node('onEnter');
      let output = 'out';
      for (let step = 0; step < 12; step += 1) {
        const branch = g.node('branch');
        g.exec(previous, branch, output);
        const yes = g.node('appQuit');
        const no = g.node('appRestart');
        g.exec(branch, yes, 'True');
        g.exec(branch, no, 'False');
        const join = g.node('pauseReveal');
        g.exec(yes, join);
        g.exec(no, join);
        previous = join;
        output = 'out';
      }
    });
    expect(text.match(/Revealer\.Pause\(\);/g)).toHaveLength(12);
  });

  it('a False arm that runs into the True arm becomes one test before it', () => {
    const body = branchBody((g, b) => {
      const shared = g.node('appQuit');
      const extra = g.node('appRestart');
      g.exec(b, shared, 'True');
      g.exec(b, extra, 'False');
      g.exec(extra, shared);
    });
    expect(body).toBe('if (!undefined) {\n\tApplication.Restart();\n}\nApplication.Quit();');
  });

  it('indents a Branch inside a Loop inside On Enter by one tab per level', () => {
    const text = compiled((g) => {
      const loop = g.node('loop', { literals: { count: '3' } });
      const branch = g.node('branch');
      g.exec(g.node('onEnter'), loop);
      g.exec(loop, branch, 'Loop Body');
      g.exec(branch, g.node('appQuit'), 'True');
      g.exec(loop, g.node('appRestart'), 'Completed');
    });
    expect(text).toBe('// On Enter\nasync onEnter() {\n\tfor (let i$1 = 0; i$1 < 3; i$1++) {\n\t\tif (undefined) {\n\t\t\tApplication.Quit();\n\t\t}\n\t}\n\tApplication.Restart();\n},\n');
  });

  it('gives nested loops their own counters, and each read the right one', () => {
    const body = enterBody(compiled((g) => {
      const outer = g.node('loop', { literals: { count: '2' } });
      const inner = g.node('loop', { literals: { count: '3' } });
      const product = g.node('mathPow');
      const log = g.node('utilLog');
      g.exec(g.node('onEnter'), outer);
      g.exec(outer, inner, 'Loop Body');
      g.exec(inner, log, 'Loop Body');
      g.data(outer, 'index', product, 'base');
      g.data(inner, 'index', product, 'exp');
      g.data(product, 'result', log, 'message');
    }));
    expect(body).toBe('for (let i$1 = 0; i$1 < 2; i$1++) {\n\tfor (let i$2 = 0; i$2 < 3; i$2++) {\n\t\tlog(Math.pow(i$1, i$2));\n\t}\n}');
  });

  it('runs For Each over a missing array no times, with its element and index', () => {
    const body = enterBody(compiled((g) => {
      const each = g.node('forEach');
      const log = g.node('utilLog');
      const make = g.node('arrayMake');
      g.exec(g.node('onEnter'), each);
      g.exec(each, log, 'Loop Body');
      g.data(each, 'element', make, 'value1');
      g.data(each, 'index', make, 'value2');
      g.data(make, 'result', log, 'message');
    }));
    expect(body).toBe('for (const [index$1, element$1] of Array.from(undefined ?? []).entries()) {\n\tlog([element$1, index$1]);\n}');
  });

  it('runs the outputs of a Sequence one after the other', () => {
    const body = enterBody(compiled((g) => {
      const sequence = g.node('sequence');
      g.exec(g.node('onEnter'), sequence);
      g.exec(sequence, g.node('appQuit'), '3');
      g.exec(sequence, g.node('appRestart'), '1');
    }));
    expect(body).toBe('Application.Restart();\nApplication.Quit();');
  });

  it('reads one data output from three inputs as one expression', () => {
    const body = enterBody(compiled((g) => {
      const random = g.node('mathRandom');
      const floor = g.node('mathFloor');
      const make = g.node('arrayMake', { dataIn: ['v1', 'v2', 'v3'].map((id) => ({ id, label: id, dataType: 'any' as const })) });
      const log = g.node('utilLog');
      g.exec(g.node('onEnter'), log);
      g.data(random, 'result', floor, 'x');
      for (const id of ['v1', 'v2', 'v3']) g.data(floor, 'result', make, id);
      g.data(make, 'result', log, 'message');
    }));
    expect(body).toBe('log([Math.floor(Math.random()), Math.floor(Math.random()), Math.floor(Math.random())]);');
  });
});

describe('reveal events', () => {
  it('registers from On Start, unregisters in a made-up On Exit, then the handler', () => {
    const text = compiled((g) => {
      const register = g.node('registerRevealEvent', { eventName: 'SectionStart' });
      const log = g.node('utilLog');
      g.exec(g.node('onStart'), register);
      g.exec(register, log);
      g.data(register, 'kwargs', log, 'message');
    });
    expect(text).toBe([
      '// On Start', 'async onStart() {', '\tthis._onSectionStart = this.onSectionStart.bind(this);',
      '\tRevealer.Register("SectionStart", this._onSectionStart);', '},', '',
      '// On Exit', 'async onExit() {', '\tRevealer.Unregister("SectionStart", this._onSectionStart);', '},', '',
      '// SectionStart handler', 'async onSectionStart(e$1) {', '\tlog(e$1.kwargs);', '},', '',
    ].join('\n'));
  });

  it('adds the Unregister lines after the author\'s On Exit chain', () => {
    const text = compiled((g) => {
      const register = g.node('registerRevealEvent', { eventName: 'WaitingForClick' });
      g.exec(g.node('onExit'), g.node('appQuit'));
      g.exec(g.node('onEnter'), register);
    });
    expect(text).toContain('async onExit() {\n\tApplication.Quit();\n\tRevealer.Unregister("WaitingForClick", this._onWaitingForClick);\n},');
    expect(text).toContain('async onWaitingForClick(e$1) {\n\n},');
  });

  it('runs the chain in place for an event name that is no method name', () => {
    const text = compiled((g) => {
      const register = g.node('registerRevealEvent', { eventName: 'my-event' });
      g.exec(g.node('onEnter'), register);
      g.exec(register, g.node('appQuit'));
    });
    expect(text).toBe('// On Enter\nasync onEnter() {\n\t// Register Reveal Event: "my-event" is not a usable event name\n\tApplication.Quit();\n},\n');
  });
});

describe('damaged graphs', () => {
  it('compiles a graph that lost its edges member, keeping its nodes', () => {
    const g = graphBuilder();
    g.node('customFunction', { label: 'kept' });
    const damaged = { nodes: g.graph.nodes } as unknown;
    expect(compileScriptGraph(damaged)).toBe('// Kept\nasync kept() {\n\n},\n');
  });

  it('compiles wiring that loops back without overflowing, with a comment where it would repeat', () => {
    const text = compiled((g) => {
      const enter = g.node('onEnter');
      const a = g.node('appQuit');
      const b = g.node('branch');
      g.exec(enter, a);
      g.exec(a, b);
      g.exec(b, a, 'True');
      g.exec(b, g.node('appRestart'), 'False');
      // A data loop too: the Abs reads itself.
      const abs = g.node('mathAbs');
      g.data(abs, 'result', abs, 'x');
      const log = g.node('utilLog');
      g.exec(enter, log);
      g.data(abs, 'result', log, 'message');
    });
    expect(text).toContain('// Quit: wired back into itself; not repeated here');
  });

  it('a data loop reads as undefined', () => {
    const body = enterBody(compiled((g) => {
      const abs = g.node('mathAbs');
      const floor = g.node('mathFloor');
      g.data(abs, 'result', floor, 'x');
      g.data(floor, 'result', abs, 'x');
      const log = g.node('utilLog');
      g.exec(g.node('onEnter'), log);
      g.data(floor, 'result', log, 'message');
    }));
    expect(body).toBe('log(Math.floor(Math.abs(undefined)));');
  });

  // A type without a compiled form ends its chain after its note lines, wherever it stands.
  it.each([
    ['a type of no catalogue', { nodeType: 'teleport', label: 'Teleport' }, false, ''],
    ['a data-only type wired into a chain', { nodeType: 'mathAbs' }, false, ''],
    ['a type with a note', { nodeType: 'teleport', note: ' first line\nsecond line ' }, false, '// first line\n// second line'],
    ['a type inside a loop body', { nodeType: 'teleport', note: 'stop' }, true, 'for (let i$1 = 0; i$1 < 2; i$1++) {\n\t// stop\n}\nApplication.Quit();'],
  ])('%s ends its chain', (_what, data: Partial<ScriptGraphNodeData>, inLoop, expected) => {
    const g = graphBuilder();
    const enter = g.node('onEnter');
    const odd = g.node('appQuit', data);
    if (inLoop) {
      const loop = g.node('loop', { literals: { count: '2' } });
      g.exec(enter, loop);
      g.exec(loop, odd, 'Loop Body');
      // The chain the loop goes on with is its own and still runs.
      g.exec(loop, g.node('appQuit'), 'Completed');
    } else {
      g.exec(enter, odd);
    }
    g.exec(odd, g.node('appRestart'));
    const text = compileScriptGraph(g.graph);
    expect(text).not.toContain('Application.Restart');
    expect(enterBody(text)).toBe(expected);
  });

  it('does not change the graph it compiles', () => {
    const graph = enterChain((g) => [g.node('wait')]);
    const before = JSON.stringify(graph);
    compileScriptGraph(graph);
    expect(JSON.stringify(graph)).toBe(before);
  });
});
