import { describe, expect, it } from 'vitest';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import { countDrawnNodes, drawnTree } from './stageSlices';

const text = (id: string) => fixtureNode('text', id);
const group = (id: string, children: SceneNode[]) => fixtureNode('container', id, { children });

// a(a1, a2(b1, b2)), b: drawn in the order a, a1, a2, b1, b2, b.
const tree = [group('a', [text('a1'), group('a2', [text('b1'), text('b2')])]), text('b')];

describe('the part of a tree the stage draws', () => {
  it.each<[number, number, Record<string, number>]>([
    [0, 0, {}],
    [1, 1, { a: 0 }],
    [3, 1, { a2: 0 }],
    [4, 1, { a2: 1 }],
    [5, 1, {}],
    [6, 2, {}],
    [60, 2, {}],
  ])('the first %i nodes: %i at the top, and the cut children %o', (budget, top, partial) => {
    expect(drawnTree(tree, budget)).toEqual({ top, partial: new Map(Object.entries(partial)) });
  });

  it('counts every node below the stage but not the content of a scene instance', () => {
    const instance = fixtureNode('scene', 'inst', { children: [text('inside')] });
    expect(countDrawnNodes(tree)).toBe(6);
    expect(countDrawnNodes([...tree, instance])).toBe(7);
    expect(drawnTree([instance], 1)).toEqual({ top: 1, partial: new Map() });
  });
});
