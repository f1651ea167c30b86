// Compiled graphs run as scene objects: what they call is what their nodes say.
import { describe, expect, it } from 'vitest';
import type { ScriptGraphNode } from '../graph/scriptGraphTypes';
import { graphBuilder } from '../testing/graphBuilder';
import { runCompiled } from '../testing/runCompiled';
import { compileScriptGraph } from './compileScriptGraph';

type Callable = (...args: unknown[]) => Promise<unknown>;

describe('compiled graphs at run time', () => {
  it('computes, branches, waits and switches scene in order', async () => {
    const g = graphBuilder();
    const enter = g.node('onEnter');
    const setGold = g.node('setStoreVar', { varName: 'gold' });
    const pow = g.node('mathPow', { literals: { base: '2', exp: '3' } });
    const more = g.node('logicGreaterThan', { literals: { b: '5' } });
    const branch = g.node('branch');
    const win = g.node('playMusic', { literals: { key: 'win' } });
    const lose = g.node('playMusic', { literals: { key: 'lose' } });
    const wait = g.node('wait', { literals: { seconds: '0.5' } });
    const next = g.node('switchScene', { literals: { name: 'next' } });
    g.data(pow, 'result', setGold, 'value');
    g.data(g.node('getStoreVar', { varName: 'gold' }), 'value', more, 'a');
    g.data(more, 'result', branch, 'condition');
    g.exec(enter, setGold);
    g.exec(setGold, branch);
    g.exec(branch, win, 'True');
    g.exec(branch, lose, 'False');
    g.exec(win, wait);
    g.exec(lose, wait);
    g.exec(wait, next);
    const run = runCompiled(compileScriptGraph(g.graph));
    await (run.scene.onEnter as Callable)();
    expect(run.calls).toEqual(['Store.Set("gold",8)', 'AudioManager.PlayMusic("win")', 'delay(500)', 'SceneManager.SwitchScene("next")']);
  });

  it('collects loop counters through a custom function and returns the result', async () => {
    const g = graphBuilder();
    const fn = g.node('customFunction', { label: 'pairs', args: [{ id: 'arg-n', name: 'n' }] });
    const start = g.node('setScriptVar', { varName: 'items' });
    const outer = g.node('loop');
    const inner = g.node('loop', { literals: { count: '2' } });
    const add = g.node('arrayAdd');
    const pair = g.node('arrayMake');
    const done = g.node('return');
    const join = g.node('arrayJoin', { literals: { separator: ' ' } });
    const items = g.node('getScriptVar', { varName: 'items' });
    g.data(g.node('arrayEmpty'), 'result', start, 'value');
    g.data(fn, 'arg-n', outer, 'count');
    g.data(items, 'value', add, 'array');
    g.data(outer, 'index', pair, 'value1');
    g.data(inner, 'index', pair, 'value2');
    g.data(pair, 'result', add, 'value');
    g.data(items, 'value', join, 'array');
    g.data(join, 'result', done, 'returnValue');
    g.exec(fn, start);
    g.exec(start, outer);
    g.exec(outer, inner, 'Loop Body');
    g.exec(inner, add, 'Loop Body');
    g.exec(outer, done, 'Completed');
    const run = runCompiled(compileScriptGraph(g.graph));
    expect(await (run.scene.pairs as Callable)(2)).toBe('0,0 0,1 1,0 1,1');
  });

  it('registers a reveal handler on start, hands it the event, and unregisters it on exit', async () => {
    const g = graphBuilder();
    const register = g.node('registerRevealEvent', { eventName: 'SetCharacter' });
    const log = g.node('utilLog', { logType: 'logWarning' });
    const character = g.node('setCharacter', { literals: { key: 'pibbo', variant: 'drawing' } });
    g.exec(g.node('onStart'), register);
    g.exec(register, log);
    g.data(register, 'args', log, 'message');
    g.exec(g.node('onEnter'), character);
    const run = runCompiled(compileScriptGraph(g.graph));
    await (run.scene.onStart as Callable)();
    await run.revealHandlers.get('SetCharacter')![0]({ args: ['elara'], kwargs: {} });
    await (run.scene.onEnter as Callable)();
    await (run.scene.onExit as Callable)();
    expect(run.calls).toEqual([
      'Revealer.Register("SetCharacter")', 'logWarning(["elara"])', 'logWarning(["pibbo"])', 'Revealer.Unregister("SetCharacter")',
    ]);
    expect(run.revealHandlers.get('SetCharacter')).toEqual([]);
  });

  it('acts on the scene\'s own elements and variables', async () => {
    const g = graphBuilder();
    const nodes: ScriptGraphNode[] = [
      g.node('setSceneNodeProperty', { action: 'hide' }),
      g.node('setSceneNodeProperty', { action: 'setText', actionArg: 'Ready' }),
      g.node('setSceneNodeProperty', { action: 'setVolume', actionArg: 'loud' }),
      g.node('setSceneVar', { varName: 'seen', literals: { value: 'yes' } }),
      g.node('utilLog'),
    ];
    g.data(g.node('getSceneNode', { targetId: 'btn-ok' }), 'target', nodes[0], 'target');
    g.data(g.node('getSceneNode', { targetId: 'title' }), 'target', nodes[1], 'target');
    g.data(g.node('getSceneNode', { targetId: 'title' }), 'target', nodes[2], 'target');
    g.data(g.node('getSceneVar', { varName: 'seen' }), 'value', nodes[4], 'message');
    let previous = g.node('onEnter');
    for (const node of nodes) {
      g.exec(previous, node);
      previous = node;
    }
    const run = runCompiled(compileScriptGraph(g.graph), (page) => ({
      btn_ok: page.element('scene-btn-ok'), title: page.element('scene-title'),
    }));
    await (run.scene.onEnter as Callable)();
    const dom = run.scene.dom!;
    expect([dom.btn_ok.isHidden(), dom.title.textContent, run.scene.vars]).toEqual([true, 'Ready', { seen: 'yes' }]);
    expect(run.calls).toEqual(['log("yes")']);
  });
});
