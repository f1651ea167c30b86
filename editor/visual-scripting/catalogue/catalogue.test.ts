// The catalogue as the palette and the editor read it.
import { describe, expect, it } from 'vitest';
import { actionsForTarget, createScriptNode, SCRIPT_NODE_CATEGORIES, SCRIPT_NODE_COMPILERS, SCRIPT_NODE_DEFS, scriptNodesOfCategory } from '.';

describe('the node catalogue', () => {
  it('holds 150 types in 16 categories, in palette order', () => {
    expect(Object.keys(SCRIPT_NODE_DEFS)).toHaveLength(150);
    expect(SCRIPT_NODE_CATEGORIES.map((category) => [category, scriptNodesOfCategory(category).length])).toEqual([
      ['Functions', 5], ['Flow', 6], ['Variables', 6], ['Actions', 9], ['Audio', 16], ['Scene', 2], ['Assets', 12], ['Save', 6],
      ['Input', 2], ['Application', 9], ['Reveal', 8], ['Math', 30], ['Logic', 9], ['Array', 18], ['Dictionary', 11], ['Utility', 1],
    ]);
  });

  it('gives every type a compiler, a label and a one-sentence description', () => {
    for (const spec of Object.values(SCRIPT_NODE_DEFS)) {
      expect(SCRIPT_NODE_COMPILERS[spec.type], spec.type).toBeDefined();
      expect(spec.label, spec.type).not.toBe('');
      expect(spec.description, spec.type).toMatch(/^[A-Z][^\n]*\.$/);
    }
  });

  it.each([
    ['onEnter', false, ['out']], ['branch', true, ['True', 'False']], ['loop', true, ['Completed', 'Loop Body']],
    ['return', true, []], ['sequence', true, ['1', '2', '3', '4']], ['mathPi', false, []],
  ])('%s has exec input %s and outputs %j', (type, execIn, execOut) => {
    expect(SCRIPT_NODE_DEFS[type]).toMatchObject({ execIn, execOut });
  });

  it.each([
    ['customFunction', {}, { rows: 1 }], ['callFunction', {}, { rows: 2 }], ['getSceneNode', {}, { rows: 1 }],
    ['setSceneNodeProperty', {}, { rows: 2 }], ['setSceneNodeProperty', { action: 'setText' }, { rows: 3, argRowIndex: 2 }],
    ['setSceneNodeProperty', { action: 'hide' }, { rows: 2 }], ['setSceneNodeProperty', { action: 'setState' }, { rows: 4 }],
    ['registerRevealEvent', { eventName: 'SectionStart' }, { rows: 1 }], ['registerRevealEvent', { eventName: 'Mine' }, { rows: 2 }],
    ['getStoreVar', {}, { rows: 1 }], ['utilLog', {}, { rows: 1 }], ['dictMake', {}, { rows: 1 }],
  ])('%s with %j shows %j picker rows', (type, data, rows) => {
    const node = createScriptNode(type, { x: 0, y: 0 })!;
    expect(SCRIPT_NODE_DEFS[type].pickerRows?.({ ...node.data, ...data })).toEqual(rows);
  });

  it('makes a node with its own copies of the ports and the type\'s default data', () => {
    const node = createScriptNode('setSceneNodeProperty', { x: 5, y: 6 })!;
    expect(node.id).toMatch(/^sgn-[0-9a-f-]{8}$/);
    expect(node.data).toMatchObject({ nodeType: 'setSceneNodeProperty', label: 'Set Scene Node Property', category: 'Scene', action: '', await: false, literals: {} });
    node.data.dataIn.push({ id: 'extra', label: 'extra', dataType: 'any' });
    node.data.dataIn[0].label = 'changed';
    expect(SCRIPT_NODE_DEFS.setSceneNodeProperty.dataIn).toEqual([{ id: 'target', label: 'target', dataType: 'sceneNode' }]);
    expect(createScriptNode('customFunction', { x: 0, y: 0 }, 'giveItem')!.data).toMatchObject({ label: 'giveItem', args: [] });
    expect(createScriptNode('noSuchType', { x: 0, y: 0 })).toBeNull();
  });

  it('offers the actions of a target type, and all of them once for an unknown target', () => {
    expect(actionsForTarget('video').map((a) => a.action)).toEqual([
      'hide', 'show', 'toggleVisibility', 'disableEvents', 'enableEvents', 'setState', 'replaceChildren',
      'playVideo', 'pauseVideo', 'setCurrentTime', 'setVolume', 'mute', 'unmute',
    ]);
    const all = actionsForTarget(null).map((a) => a.action);
    expect(new Set(all).size).toBe(all.length);
    expect(all).toHaveLength(28);
  });
});
