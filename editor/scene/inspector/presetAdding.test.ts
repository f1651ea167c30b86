import { describe, expect, it } from 'vitest';
import { ANIMATION_PRESETS } from '../preview/presets';
import { fixtureNode } from '../testing/memoryProject';
import { addAnimationPreset } from './animationPresetAdd';
import { presetMenuItems, withPreset } from './cssPresetMenu';
import { nodeCssPresetGroups } from './nodePresetGroups';

const t = (key: string) => key;

describe('CSS and animation presets', () => {
  it('adds a preset animation to the scene and its declaration to the node once each', () => {
    const node = fixtureNode('text', 'tex-1');
    const root = fixtureNode('container', '__root__', { children: [node] });
    const pulse = ANIMATION_PRESETS.find((p) => p.key === 'pulse')!;
    addAnimationPreset(root, node, pulse);
    addAnimationPreset(root, node, pulse);
    expect(root.props.animations).toEqual([{ key: 'pulse', animation: pulse.body }]);
    expect(node.props.css).toEqual(['animation: pulse 1.5s ease infinite']);
  });

  it('offers the scene animations group only while an animation has a key', () => {
    const node = fixtureNode('image', 'ima-1');
    const root = fixtureNode('container', '__root__', { props: { animations: [{ key: '', animation: 'x' }] } });
    expect(nodeCssPresetGroups(node, root, t).map((g) => g.label)).toEqual(['sceneEditor.nodeTypes.image', 'sceneEditor.cssPresetCommon']);
    (root.props.animations as { key: string }[]).push({ key: 'glow' } as never);
    const groups = nodeCssPresetGroups(node, root, t);
    expect(groups.map((g) => g.label)).toEqual(['sceneEditor.nodeTypes.image', 'Animations', 'sceneEditor.cssPresetCommon']);
    expect(groups[1].options).toEqual([{ label: 'glow', value: 'animation: glow 1s ease forwards;' }]);
  });

  it('checks the presets a list holds and never appends one twice or an empty one', () => {
    const groups = [{ label: 'Common', options: [{ label: 'Blur', value: 'filter: blur(4px)' }, { label: 'None', value: '' }] }];
    expect(presetMenuItems(groups, ['filter: blur(4px)'], () => {})[0].children?.map((c) => c.checked)).toEqual([true, false]);
    expect(withPreset(['filter: blur(4px)'], 'filter: blur(4px)')).toBeNull();
    expect(withPreset([], '')).toBeNull();
    expect(withPreset(['a: 1'], 'b: 2')).toEqual(['a: 1', 'b: 2']);
  });
});
