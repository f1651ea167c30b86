import { describe, expect, it } from 'vitest';
import { animatorLayersToCss, buildAnimatorLayers } from './animatorLayers';
import type { AnimatorClipSet } from './clipTypes';
import type { AnimationNode } from './nodeDescendants';
import { expectGolden, readFixture } from './testing/goldenFile';

interface Fixture { animator: AnimationNode; clipSet: AnimatorClipSet }

describe('buildAnimatorLayers', () => {
  const { animator, clipSet } = readFixture<Fixture>('walkAnimator.json');
  const { layers } = buildAnimatorLayers(animator, clipSet);

  it('compiles enabled tracks whose target is a reachable descendant, indexed among them', () => {
    expect(layers.map((l) => [l.clipId, l.layerIndex, l.targetNodeId, l.keyframesName])).toEqual([
      ['ancl-walk0001', 0, null, 'kvanim-ani-1-ancl-walk0001-anp-x0000001'],
      ['ancl-walk0001', 1, 'img-1', 'kvanim-ani-1-ancl-walk0001-anp-rot00001'],
      ['ancl-walk0001', 2, null, 'kvanim-ani-1-ancl-walk0001-anp-border01'],
      ['ancl-walk0001', 3, 'txt-1', 'kvanim-ani-1-ancl-walk0001-anp-bg000001'],
      ['ancl-fade0001', 0, null, 'kvanim-ani-1-ancl-fade0001-anp-fade0001'],
      ['ancl-fade0001', 1, 'txt-1', 'kvanim-ani-1-ancl-fade0001-anp-blur0001'],
    ]);
    expect(layers[1].layerClass).toBe('scene-ani-1-clip-ancl-walk0001-layer-1');
    expect(Object.keys(layers[0])).toEqual([
      'clipId', 'layerIndex', 'layerClass', 'keyframesName', 'keyframesCss', 'baseDecl', 'playingDecl', 'targetNodeId',
    ]);
  });

  it('writes the layers, keyframes and playing rules exactly', () => {
    expectGolden('walkAnimator.css', animatorLayersToCss('ani-1', { layers }));
  });

  it('gives no layers for clips whose tracks are all muted or aimed at unreachable nodes', () => {
    const node: AnimationNode = { id: 'ani-2', type: 'animator', children: [] };
    const set: AnimatorClipSet = {
      defaultClipId: null,
      clips: [{
        id: 'ancl-a', name: 'A', durationMs: 1000, iterationCount: 1, fillMode: 'forwards', events: [],
        properties: [
          { id: 'anp-1', property: 'x', enabled: false, keyframes: [] },
          { id: 'anp-2', property: 'y', enabled: true, targetNodeId: 'gone', keyframes: [] },
        ],
      }],
    };
    expect(buildAnimatorLayers(node, set).layers).toEqual([]);
    expect(animatorLayersToCss('ani-2', { layers: [] })).toBe('');
  });

  it('fails on a property outside the table, naming it', () => {
    const node: AnimationNode = { id: 'ani-3', type: 'animator' };
    const set: AnimatorClipSet = {
      defaultClipId: null,
      clips: [{
        id: 'ancl-b', name: 'B', durationMs: 1000, iterationCount: 1, fillMode: 'forwards', events: [],
        properties: [{ id: 'anp-1', property: 'width', enabled: true, keyframes: [] }],
      }],
    };
    expect(() => buildAnimatorLayers(node, set)).toThrow('Unknown animatable property: width');
  });
});
