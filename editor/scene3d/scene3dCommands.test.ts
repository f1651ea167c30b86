import { describe, expect, it, vi } from 'vitest';
import { commandMenu, runKey, type KeyPress } from '../shell/commandTable';
import { NODE_DEFS3D } from './nodeDefs3D';
import { SCENE3D_COMMANDS, type Scene3dActions } from './scene3dCommands';
import { createScene3DRoot } from './scene3dFile';
import type { SceneNode3D } from './scene3dTypes';
import { createNode3D } from './useSceneNodeFactory3D';

function actions(target: SceneNode3D | null) {
  return {
    t: (key: string) => key,
    target,
    addNode: vi.fn(),
    duplicateById: vi.fn(),
    deleteById: vi.fn(),
    save: vi.fn(),
    setTransformMode: vi.fn(),
  } satisfies Scene3dActions;
}

const root = createScene3DRoot();
const camera = createNode3D('camera', 'cam');

describe('the 3D editor\'s node menu', () => {
  it('offers "Add Object" on every node, the root included, and the node entries below a divider', () => {
    expect(commandMenu(SCENE3D_COMMANDS, actions(root)).map((item) => item.label)).toEqual(['scene3dEditor.ctx.addObject']);
    const a = actions(camera);
    const items = commandMenu(SCENE3D_COMMANDS, a);
    expect(items.map((item) => [item.label, item.dividerBefore, item.danger ?? false])).toEqual([
      ['scene3dEditor.ctx.addObject', false, false], ['sceneEditor.ctx.lock', true, false],
      ['fileManager.ctx.duplicate', false, false], ['common.delete', false, true],
    ]);
    const adds = items[0].children!;
    expect(adds.map((item) => item.label)).toEqual(NODE_DEFS3D.map((def) => `scene3dEditor.nodeTypes.${def.label}`));
    adds[0].action!();
    expect(a.addNode).toHaveBeenCalledWith(NODE_DEFS3D[0].type, camera.id);
    items[1].action!();
    expect(camera.locked).toBe(true);
    expect(commandMenu(SCENE3D_COMMANDS, a)[1].label).toBe('sceneEditor.ctx.unlock');
  });
});

describe('the 3D editor\'s keys', () => {
  const press = (key: string, mods: Partial<KeyPress> = {}) => ({ key, ctrlKey: false, metaKey: false, shiftKey: false, ...mods, preventDefault: vi.fn() });

  it.each([
    // key, modifiers, from a text field, target, call and its argument, default suppressed
    ['s', { ctrlKey: true }, true, null, ['save'], true],
    ['d', { metaKey: true }, true, camera, ['duplicateById', camera.id], true],
    ['Backspace', {}, false, camera, ['deleteById', camera.id], true],
    ['Delete', { ctrlKey: true }, false, camera, ['deleteById', camera.id], true],
    ['Delete', {}, true, camera, null, false],
    ['Delete', {}, false, root, null, true],
    ['w', {}, false, null, ['setTransformMode', 'translate'], false],
    ['E', { shiftKey: true }, false, camera, ['setTransformMode', 'rotate'], false],
    ['r', {}, false, camera, ['setTransformMode', 'scale'], false],
    ['r', { ctrlKey: true }, false, camera, null, false],
    ['w', {}, true, camera, null, false],
  ] as const)('%s %o (in text: %s) calls %4$j', (key, mods, inText, target, call, prevented) => {
    const a = actions(target);
    const event = press(key, mods);
    runKey(SCENE3D_COMMANDS, event, () => a, inText);
    const names = ['save', 'duplicateById', 'deleteById', 'setTransformMode', 'addNode'] as const;
    const calls = names.flatMap((name) => a[name].mock.calls.map((args) => [name, ...args]));
    expect(calls).toEqual(call ? [[...call]] : []);
    expect(event.preventDefault).toHaveBeenCalledTimes(prevented ? 1 : 0);
  });
});
