import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createPinia, setActivePinia } from 'pinia';
import { nextTick } from 'vue';
import { useSceneEditStore } from './sceneEditStore';
import { fixtureNode, memoryProject, sceneWith, type MemoryProject } from './testing/memoryProject';
import { clearSceneVarDefsCache, sanitizeVarKey, sceneVarDefs, useSceneVars, varKeyFilter } from './useSceneVars';

const DEFS = [{ key: 'title', type: 'string', default: 'Hi' }, { key: 'lives', type: 'number', default: 3 }];

let project: MemoryProject;

beforeEach(() => {
  setActivePinia(createPinia());
  clearSceneVarDefsCache();
  project = memoryProject({
    'hud.kvsc': sceneWith([], { sceneVars: DEFS }),
    'plain.kvsc': sceneWith([]),
  });
});

describe('sanitizeVarKey', () => {
  it.each([
    ['player name', 'player_name'],
    ['  lots \t of\n space ', '_lots_of_space_'],
    ['hp-max_2', 'hp-max_2'],
    ['score (%)!', 'score_'],
    ['héllo wörld', 'hllo_wrld'],
    ['', ''],
  ])('%j becomes %j', (text, expected) => {
    expect(sanitizeVarKey(text)).toBe(expected);
  });
});

describe('varKeyFilter', () => {
  it.each([
    ['a letter', { key: 'a' }, true],
    ['a digit', { key: '7' }, true],
    ['an underscore', { key: '_' }, true],
    ['a hyphen', { key: '-' }, true],
    ['a space, which becomes "_"', { key: ' ' }, true],
    ['punctuation', { key: '!' }, false],
    ['an accented letter', { key: 'é' }, false],
    ['a named key', { key: 'Backspace' }, true],
    ['a shortcut with Ctrl', { key: '!', ctrlKey: true }, true],
    ['a shortcut with Meta', { key: '.', metaKey: true }, true],
    ['a character with Alt', { key: '@', altKey: true }, true],
  ])('%s is %s', (_name, fields, accepted) => {
    const preventDefault = vi.fn();
    const event = { ctrlKey: false, metaKey: false, altKey: false, preventDefault, ...fields };
    expect(varKeyFilter(event)).toBe(accepted);
    expect(preventDefault).toHaveBeenCalledTimes(accepted ? 0 : 1);
  });
});

describe('variable definitions of other scenes', () => {
  it('loads each path once, [] for scenes without variables or files', async () => {
    const { loadSceneVarDefs } = useSceneVars(project);
    await Promise.all([loadSceneVarDefs('hud.kvsc'), loadSceneVarDefs('hud.kvsc'), loadSceneVarDefs('plain.kvsc'), loadSceneVarDefs('gone.kvsc')]);
    await loadSceneVarDefs('hud.kvsc');
    expect(sceneVarDefs.get('hud.kvsc')).toEqual(DEFS);
    expect(sceneVarDefs.get('plain.kvsc')).toEqual([]);
    expect(sceneVarDefs.get('gone.kvsc')).toEqual([]);
    expect(project.reads.filter((p) => p === 'hud.kvsc')).toHaveLength(1);
  });

  it('reads again after the cache is cleared, and drops a read that the clearing overtook', async () => {
    const { loadSceneVarDefs } = useSceneVars(project);
    const stale = loadSceneVarDefs('hud.kvsc');
    clearSceneVarDefsCache();
    await stale;
    expect(sceneVarDefs.has('hud.kvsc')).toBe(false);
    await loadSceneVarDefs('hud.kvsc');
    expect(sceneVarDefs.get('hud.kvsc')).toEqual(DEFS);
  });
});

describe('instance overrides', () => {
  it('sets, reads and clears an override, marking the scene dirty only on a change', async () => {
    const store = useSceneEditStore();
    const vars = useSceneVars(project);
    store.sceneRoot.children.push(fixtureNode('scene', 'sce-1', { props: { scenePath: 'hud.kvsc' } }));
    const node = store.sceneRoot.children[0];
    expect(vars.hasInstanceVarOverride(node, 'title')).toBe(false);
    await store.markSavedWhenCounted();
    vars.clearInstanceVarValue(node, 'title');
    await nextTick();
    expect(store.isDirty).toBe(false);

    vars.setInstanceVarValue(node, 'title', 'Bye');
    await nextTick();
    expect(node.props.varValues).toEqual({ title: 'Bye' });
    expect([vars.getInstanceVarValue(node, 'title'), vars.hasInstanceVarOverride(node, 'title'), store.isDirty]).toEqual(['Bye', true, true]);

    store.markSaved();
    vars.setInstanceVarValue(node, 'lives', 0);
    vars.clearInstanceVarValue(node, 'title');
    await nextTick();
    expect(node.props.varValues).toEqual({ lives: 0 });
    expect(vars.hasInstanceVarOverride(node, 'toString')).toBe(false);
    expect(store.isDirty).toBe(true);
  });
});

describe('the scene definitions', () => {
  it('adds new definitions to a root without a list and removes them by index', async () => {
    const store = useSceneEditStore();
    const vars = useSceneVars(project);
    const root = store.sceneRoot;
    vars.addSceneVarDef(root);
    vars.addSceneVarDef(root);
    (root.props.sceneVars as { key: string }[])[1].key = 'second';
    await nextTick();
    expect(store.isDirty).toBe(true);

    store.markSaved();
    vars.removeSceneVarDef(root, 5);
    await nextTick();
    expect(store.isDirty).toBe(false);
    vars.removeSceneVarDef(root, 0);
    await nextTick();
    expect(root.props.sceneVars).toEqual([{ key: 'second', type: 'string', default: '' }]);
    expect(store.isDirty).toBe(true);
  });
});
