import { describe, expect, it } from 'vitest';
import { createScene3DRoot } from './scene3dFile';
import { createNode3D } from './useSceneNodeFactory3D';
import { addNode3D, deleteNode3D, duplicateNode3D } from './scene3dTreeEdits';
import { walk3D } from './scene3dTree';

describe('3D editor commands', () => {
  it('duplicates a group with fresh ids throughout, the same names, 0.5 along x, right after it', () => {
    const root = createScene3DRoot();
    const group = createNode3D('group', 'g', 1, 2, 3);
    group.children.push(createNode3D('mesh', 'a'), createNode3D('mesh', 'b'));
    const after = createNode3D('camera', 'cam');
    root.children.push(group, after);
    const copy = duplicateNode3D(root, group.id)!;
    expect(root.children.map((n) => n.name)).toEqual(['g', 'g', 'cam']);
    expect(root.children[1]).toBe(copy);
    expect([copy.x, copy.y, copy.z]).toEqual([1.5, 2, 3]);
    const ids = new Set<string>();
    walk3D(root, (n) => ids.add(n.id));
    expect(ids.size).toBe(8);
    expect(copy.children.map((n) => n.name)).toEqual(['a', 'b']);
    expect(copy.children[0].id).toMatch(/^mes-/);
  });

  it('adds under a parent or the root, and never deletes the root', () => {
    const root = createScene3DRoot();
    const light = createNode3D('light_point', 'l');
    expect(addNode3D(root, light, null)).toBe('__root__');
    expect(addNode3D(root, createNode3D('mesh', 'm'), light.id)).toBe(light.id);
    expect(deleteNode3D(root, '__root__')).toBe(false);
    expect(deleteNode3D(root, light.id)).toBe(true);
    expect(root.children).toEqual([]);
    expect(duplicateNode3D(root, '__root__')).toBeNull();
  });
});
