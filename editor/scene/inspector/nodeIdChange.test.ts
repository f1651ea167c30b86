import { describe, expect, it } from 'vitest';
import { fixtureNode } from '../testing/memoryProject';
import { commitNodeId, regenerateNodeId } from './nodeIdChange';

function scene() {
  const target = fixtureNode('text', 'tex-1');
  const mask = fixtureNode('image', 'ima-1', { props: { src: 'a.png', maskMode: 'add', maskTargetId: 'tex-1' } });
  const animator = fixtureNode('animator', 'ani-1', {
    props: { animatedProperties: { defaultClipId: null, clips: [{ id: 'c', properties: [{ targetNodeId: 'tex-1' }, { targetNodeId: null }] }] } },
    children: [target],
  });
  const root = fixtureNode('container', '__root__', { children: [animator, mask, fixtureNode('button', 'taken')] });
  const tracks = () => (animator.props.animatedProperties as { clips: { properties: { targetNodeId: string | null }[] }[] }).clips[0].properties;
  return { root, target, mask, tracks };
}

describe('changing a node id', () => {
  it('refuses an id that another node has and changes nothing', () => {
    const { root, target } = scene();
    expect(commitNodeId(root, 'tex-1', ' taken ')).toEqual({ kind: 'duplicate', id: 'taken' });
    expect(target.id).toBe('tex-1');
    expect(target.props.referenceable).toBeUndefined();
    expect(commitNodeId(root, 'tex-1', 'tex-1')).toEqual({ kind: 'unchanged' });
    expect(commitNodeId(root, 'gone', 'x')).toEqual({ kind: 'unchanged' });
  });

  it('carries the masks and animator tracks that named the old id', () => {
    const { root, target, mask, tracks } = scene();
    expect(commitNodeId(root, 'tex-1', 'title')).toEqual({ kind: 'changed', id: 'title' });
    expect(target.props.referenceable).toBe(true);
    expect(mask.props.maskTargetId).toBe('title');
    expect(tracks().map((t) => t.targetNodeId)).toEqual(['title', null]);

    const fresh = regenerateNodeId(root, target);
    expect(fresh).toMatch(/^tex-[0-9a-f]{8}-[0-9a-f]{4}$/);
    expect(target.props.referenceable).toBe(false);
    expect(mask.props.maskTargetId).toBe(fresh);
    expect(tracks()[0].targetNodeId).toBe(fresh);
  });
});
