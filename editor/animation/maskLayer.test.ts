import { describe, expect, it } from 'vitest';
import { buildMaskLayer } from './maskLayer';
import type { AnimationNode } from './nodeDescendants';
import { expectGolden } from './testing/goldenFile';

const image = (id: string, props: Record<string, unknown>): AnimationNode => ({ id, type: 'image', props });

describe('buildMaskLayer', () => {
  it('has the layer shape with empty clip, keyframes and playing text', () => {
    const layer = buildMaskLayer(image('img-m', { maskMode: 'add' }), 'box-1', 'assets/images/mask.png');
    expect(layer).toMatchObject({
      clipId: '', layerIndex: 0, layerClass: 'scene-box-1-mask-img-m', keyframesName: '', keyframesCss: '',
      playingDecl: '', targetNodeId: 'box-1',
    });
  });

  it('writes the mask declarations of each mode and fit exactly', () => {
    const cases: [string, Record<string, unknown>][] = [
      ['img-add', { maskMode: 'add' }],
      ['img-cover', { maskMode: 'add', objectFit: 'cover' }],
      ['img-fill', { maskMode: 'add', objectFit: 'fill' }],
      ['img-none', { maskMode: 'add', objectFit: 'none' }],
      ['img-tile', { maskMode: 'add', objectFit: 'tile' }],
      ['img-scaledown', { maskMode: 'add', objectFit: 'scale-down' }],
      ['img-exclude', { maskMode: 'exclude' }],
      ['img-exclude-tile', { maskMode: 'exclude', objectFit: 'tile' }],
    ];
    // the rule each layer becomes in a compiled scene's stylesheet
    const rules = cases.map(([id, props]) => {
      const layer = buildMaskLayer(image(id, props), 'box-1', 'assets/images/star_mask.png');
      return `\t\t.${layer.layerClass} {\n\t\t\t${layer.baseDecl}\n\t\t}`;
    });
    expectGolden('maskLayers.css', rules.join('\n'));
  });
});
