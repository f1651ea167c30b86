import { describe, expect, it, vi } from 'vitest';
import { commandMenu, runKey, type KeyPress } from '../../shell/commandTable';
import { makeNodeIn } from '../nodeFactory';
import { createSceneRoot } from '../sceneFile';
import type { SceneNode } from '../sceneTypes';
import type { NodeMenuDef } from '../useNodeDefs';
import { SCENE_COMMANDS, type SceneActions } from './sceneCommands';

const DEFS: NodeMenuDef[] = [
  { type: 'container', label: 'Container', icon: 'box', color: '#111' },
  { type: 'text', label: 'Text', icon: 'type', color: '#222' },
];

function actions(target: SceneNode | null) {
  return {
    t: (key: string) => key,
    target,
    nodeDefs: DEFS,
    addNode: vi.fn(),
    duplicateById: vi.fn(),
    convertToScene: vi.fn(),
    deleteById: vi.fn(),
  } satisfies SceneActions;
}

const root = createSceneRoot();
const box = makeNodeIn(root, 'container');
const instance = makeNodeIn(root, 'scene');
const lockedText = { ...makeNodeIn(root, 'text'), locked: true };

describe('the scene editor\'s node menu', () => {
  it.each([
    ['the root', root, [['sceneEditor.ctx.addObject', false]]],
    ['a container', box, [
      ['sceneEditor.ctx.addObject', false], ['sceneEditor.ctx.lock', true], ['fileManager.ctx.duplicate', false],
      ['sceneEditor.ctx.convertToScene', false], ['common.delete', false],
    ]],
    // No "Add Object" on an instance, so nothing stands above "Lock" to divide it from.
    ['a scene instance', instance, [['sceneEditor.ctx.lock', false], ['fileManager.ctx.duplicate', false], ['common.delete', false]]],
    ['a locked text', lockedText, [
      ['sceneEditor.ctx.addObject', false], ['sceneEditor.ctx.unlock', true], ['fileManager.ctx.duplicate', false],
      ['sceneEditor.ctx.convertToScene', false], ['common.delete', false],
    ]],
  ])('on %s offers its entries in order', (_name, node, expected) => {
    const items = commandMenu(SCENE_COMMANDS, actions(node));
    expect(items.map((item) => [item.label, item.dividerBefore])).toEqual(expected);
    expect(items.filter((item) => item.danger).map((item) => item.label)).toEqual(node === root ? [] : ['common.delete']);
  });

  it('adds one entry per node type under the node, and runs each entry on the node it was opened on', () => {
    const node = { ...box, locked: false };
    const a = actions(node);
    const [add, lock, duplicate, convert, remove] = commandMenu(SCENE_COMMANDS, a);
    expect(add.children!.map((item) => item.label)).toEqual(['Container', 'Text']);
    expect(add.children!.every((item) => item.icon)).toBe(true);
    add.children![1].action!();
    expect(a.addNode).toHaveBeenCalledWith('text', node.id);
    lock.action!();
    expect(node.locked).toBe(true);
    duplicate.action!();
    convert.action!();
    remove.action!();
    expect([a.duplicateById.mock.calls, a.convertToScene.mock.calls, a.deleteById.mock.calls]).toEqual([[[node.id]], [[node.id]], [[node.id]]]);
  });
});

describe('the scene editor\'s keys', () => {
  const press = (key: string, mods: Partial<KeyPress> = {}) => ({ key, ctrlKey: false, metaKey: false, shiftKey: false, ...mods, preventDefault: vi.fn() });

  it.each([
    // key, modifiers, from a text field, target, what runs, default suppressed
    ['Delete', {}, false, box, 'deleteById', true],
    ['Backspace', { shiftKey: true }, false, box, 'deleteById', true],
    ['Backspace', {}, true, box, null, false],
    ['Delete', { ctrlKey: true }, false, box, null, false],
    ['d', { ctrlKey: true }, false, box, 'duplicateById', true],
    ['D', { metaKey: true, shiftKey: true }, true, box, 'duplicateById', true],
    ['d', {}, false, box, null, false],
    // The root is neither deleted nor copied, and the browser's bookmark key stays quiet.
    ['d', { ctrlKey: true }, false, root, null, true],
    ['Delete', {}, false, root, null, true],
    ['Delete', {}, false, null, null, true],
  ] as const)('%s %o (in text: %s) runs %4$s', (key, mods, inText, target, expected, prevented) => {
    const a = actions(target);
    const event = press(key, mods);
    runKey(SCENE_COMMANDS, event, () => a, inText);
    const ran = (['deleteById', 'duplicateById', 'addNode', 'convertToScene'] as const).filter((name) => a[name].mock.calls.length > 0);
    expect(ran).toEqual(expected ? [expected] : []);
    if (expected) expect(a[expected]).toHaveBeenCalledWith(target!.id);
    expect(event.preventDefault).toHaveBeenCalledTimes(prevented ? 1 : 0);
  });
});
