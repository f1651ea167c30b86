import { describe, expect, it } from 'vitest';
import { makeNodeIn } from '../nodeFactory';
import { createSceneRoot } from '../sceneFile';
import type { SceneNode } from '../sceneTypes';
import type { DropPosition } from '../treeDrop';
import { moveSceneNode, placeNewNode } from './treePlacement';

function node(id: string, type = 'container', children: SceneNode[] = []): SceneNode {
  const made = makeNodeIn(createSceneRoot(), type);
  return { ...made, id, name: id, children };
}

// root: box(inner), pic, inst (a scene instance)
function scene(): SceneNode {
  const root = createSceneRoot();
  root.children = [node('box', 'container', [node('inner', 'text')]), node('pic', 'image'), node('inst', 'scene')];
  return root;
}

const shape = (n: SceneNode): string => (n.children.length ? `${n.id}(${n.children.map(shape).join(' ')})` : n.id);

describe('placing a dropped node in the scene tree', () => {
  it.each<[string, DropPosition, string, string | null]>([
    ['pic', 'before', '__root__(box(inner) new pic inst)', null],
    ['pic', 'after', '__root__(box(inner) pic new inst)', null],
    ['box', 'inside', '__root__(box(new inner) pic inst)', 'box'],
    // A scene instance takes no children: the node goes right after it.
    ['inst', 'inside', '__root__(box(inner) pic inst new)', null],
    ['__root__', 'inside', '__root__(new box(inner) pic inst)', '__root__'],
    ['inner', 'after', '__root__(box(inner new) pic inst)', null],
  ])('a new node dropped on %s %s', (target, position, after, expandId) => {
    const root = scene();
    expect(placeNewNode(root, node('new', 'image'), target, position)).toEqual({ placed: true, expandId });
    expect(shape(root)).toBe(after);
  });

  it('refuses an unknown target and leaves the tree as it was', () => {
    const root = scene();
    expect(placeNewNode(root, node('new'), 'gone', 'before').placed).toBe(false);
    expect(shape(root)).toBe('__root__(box(inner) pic inst)');
  });

  it('moves by the same rule and never into the moved node\'s own subtree', () => {
    const root = scene();
    expect(moveSceneNode(root, 'box', 'inner', 'inside').moved).toBe(false);
    expect(moveSceneNode(root, 'box', 'box', 'after').moved).toBe(false);
    expect(shape(root)).toBe('__root__(box(inner) pic inst)');
    expect(moveSceneNode(root, 'pic', 'inst', 'inside').moved).toBe(true);
    expect(shape(root)).toBe('__root__(box(inner) inst pic)');
  });
});
