import { describe, expect, it } from 'vitest';
import { collectDescendantIds, findDescendantById, type AnimationNode } from './nodeDescendants';

const node = (id: string, type: string, children: AnimationNode[] = []): AnimationNode => ({ id, type, children });

const tree = node('ani', 'animator', [
  node('box', 'container', [node('dup', 'text'), node('deep', 'image')]),
  node('hud', 'scene', [node('inside-scene', 'text')]),
  node('model', 'scene3d', [node('inside-3d', 'text')]),
  node('hero', 'spine', [node('inside-spine', 'text')]),
  node('dup', 'button'),
]);

describe('animator subtree walk', () => {
  it('collects every descendant id but does not enter instances of other documents', () => {
    expect([...collectDescendantIds(tree)]).toEqual(['box', 'dup', 'deep', 'hud', 'model', 'hero']);
    expect(collectDescendantIds(node('lone', 'animator')).size).toBe(0);
  });

  it.each([
    ['deep', 'image'],
    ['dup', 'text'], // depth first in stored order: the nested one comes first
    ['hud', 'scene'],
    ['inside-scene', null],
    ['inside-spine', null],
    ['ani', null], // the node itself is not its own descendant
  ])('finds %s as %s', (id, type) => {
    expect(findDescendantById(tree, id)?.type ?? null).toBe(type);
  });
});
