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

describe('a node moved to another parent in the scene tree', () => {
  // root 1280×720: box at (80, 80) 400×200 holding inner at (24, 24); pic at (30, 40) 100×50.
  function placed(): SceneNode {
    const root = scene();
    const [box, pic] = root.children;
    Object.assign(box, { x: 80, y: 80, w: 400, h: 200 });
    Object.assign(box.children[0], { x: 24, y: 24, w: 200, h: 100 });
    Object.assign(pic, { x: 30, y: 40, w: 100, h: 50 });
    return root;
  }
  const box = (root: SceneNode, id: string) => {
    const n = root.children.flatMap((child) => [child, ...child.children]).find((child) => child.id === id)!;
    return { x: n.x, y: n.y, w: n.w, h: n.h };
  };

  it.each<[string, string, string, DropPosition, Partial<SceneNode>, { x: number; y: number; w: number; h: number }]>([
    ['into a container', 'pic', 'box', 'inside', {}, { x: -50, y: -40, w: 100, h: 50 }],
    ['out to the root', 'inner', 'pic', 'after', {}, { x: 104, y: 104, w: 200, h: 100 }],
    ['beside a node of another parent', 'pic', 'inner', 'before', {}, { x: -50, y: -40, w: 100, h: 50 }],
    // 10 % of 1280 is 128 px, which is 12 % of the box's 400 once inside it; the size keeps its px.
    ['with lengths in %', 'pic', 'box', 'inside', { xUnit: '%', x: 10, wUnit: '%', w: 25 }, { x: 12, y: -40, w: 80, h: 50 }],
    ['within the same parent', 'pic', 'inst', 'after', {}, { x: 30, y: 40, w: 100, h: 50 }],
  ])('keeps its place on the canvas when moved %s', (_, dragged, target, position, units, expected) => {
    const root = placed();
    Object.assign(root.children[1], units);
    expect(moveSceneNode(root, dragged, target, position).moved).toBe(true);
    expect(box(root, dragged)).toEqual(expected);
  });
});
