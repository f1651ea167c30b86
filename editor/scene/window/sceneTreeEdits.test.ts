import { describe, expect, it } from 'vitest';
import { reactive } from 'vue';
import { makeNodeIn } from '../nodeFactory';
import { resolveNodeRect } from '../nodeRects';
import { createSceneRoot } from '../sceneFile';
import { walkTree } from '../sceneTree';
import type { SceneNode } from '../sceneTypes';
import { instanceForNode, sceneFileForNode } from './convertToScene';
import { addChildNode, deleteNodeById, duplicateNodeById } from './sceneTreeEdits';

describe('the scene editor commands', () => {
  it('adds each new child 20 px further than the one before', () => {
    const root = createSceneRoot();
    const made = [1, 2, 3].map(() => addChildNode(root, null, (x, y) => makeNodeIn(root, 'text', x, y))!);
    expect(made.map((n) => [n.x, n.y])).toEqual([[40, 40], [60, 60], [80, 80]]);
    expect(addChildNode(root, 'missing', (x, y) => makeNodeIn(root, 'text', x, y))).toBeNull();
    const inner = addChildNode(root, made[0].id, (x, y) => makeNodeIn(root, 'text', x, y))!;
    expect([inner.x, inner.y]).toEqual([40, 40]);
  });

  it('duplicates a node right after itself, never the root, and deletes anything but the root', () => {
    // The edited scene is reactive: copying must not choke on its proxies.
    const root = reactive(createSceneRoot()) as SceneNode;
    const [a, b] = [makeNodeIn(root, 'text'), makeNodeIn(root, 'image')];
    root.children.push(a, b);
    expect(duplicateNodeById(root, root.id)).toBeNull();
    const copy = duplicateNodeById(root, a.id)!;
    expect(root.children.map((n) => n.id)).toEqual([a.id, copy.id, b.id]);
    expect(deleteNodeById(root, root.id)).toBe(false);
    expect(deleteNodeById(root, a.id)).toBe(true);
    expect(root.children.map((n) => n.id)).toEqual([copy.id, b.id]);
  });
});

describe('converting a node to a scene', () => {
  function fixture() {
    const root = createSceneRoot();
    const box: SceneNode = { ...makeNodeIn(root, 'container', 25, 10), x: 25, xUnit: '%', w: 50, wUnit: '%', h: 200 };
    const label = makeNodeIn(root, 'text');
    const mask = makeNodeIn(root, 'image');
    mask.props.maskMode = 'add';
    mask.props.maskTargetId = label.id;
    const animator = makeNodeIn(root, 'animator');
    animator.props.animatedProperties = { clips: [{ id: 'c', properties: [{ targetNodeId: label.id }, { targetNodeId: 'outside' }] }], defaultClipId: null };
    box.children = [label, mask, animator];
    root.children.push(box);
    return { root, box, label };
  }

  it('writes a copy with fresh ids at (0, 0) under a root of the node\'s pixel size', () => {
    const { root, box, label } = fixture();
    const rect = resolveNodeRect(root, box.id, 1280, 720)!;
    const file = sceneFileForNode(box, rect, 'Panel') as { name: string; root: SceneNode };
    expect(file.name).toBe('Panel');
    expect([file.root.w, file.root.h]).toEqual([640, 200]);
    const copy = file.root.children[0];
    expect([copy.x, copy.y, copy.w, copy.wUnit, copy.h]).toEqual([0, 0, 100, '%', 200]);
    const oldIds = new Set<string>();
    walkTree(box, (n) => oldIds.add(n.id));
    walkTree(copy, (n) => expect(oldIds.has(n.id)).toBe(false));
    const [newLabel, newMask, newAnimator] = copy.children;
    expect(newMask.props.maskTargetId).toBe(newLabel.id);
    const tracks = (newAnimator.props.animatedProperties as { clips: { properties: { targetNodeId: string | null }[] }[] }).clips[0].properties;
    expect(tracks.map((track) => track.targetNodeId)).toEqual([newLabel.id, null]);
    // The original keeps its own ids and targets.
    expect(box.children[1].props.maskTargetId).toBe(label.id);
  });

  it('puts an instance in its place with the node\'s id, place and units', () => {
    const { root, box } = fixture();
    const instance = instanceForNode(box, makeNodeIn(root, 'scene', box.x, box.y), 'assets/scenes/Panel.kvsc');
    expect(() => sceneFileForNode(reactive(box) as SceneNode, resolveNodeRect(root, box.id, 1280, 720)!, 'Panel')).not.toThrow();
    expect(instance).toMatchObject({ id: box.id, name: box.name, type: 'scene', x: 25, xUnit: '%', w: 50, wUnit: '%', h: 200 });
    expect(instance.props.scenePath).toBe('assets/scenes/Panel.kvsc');
  });
});
