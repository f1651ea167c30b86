// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mount } from '@vue/test-utils';
import { createPinia } from 'pinia';
import { defineComponent, getCurrentInstance, h, nextTick, reactive } from 'vue';
import { i18n } from '../../shell/i18n';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import CanvasStageNodes from './CanvasStageNodes.vue';

const noop = () => {};

function stageOfTwenty(): SceneNode[] {
  const nodes = reactive<SceneNode[]>([]);
  for (let i = 0; i < 20; i++) {
    nodes.push(i % 4 === 0
      ? fixtureNode('container', `con-${i}`, { children: [fixtureNode('text', `tex-${i}a`), fixtureNode('text', `tex-${i}b`)] })
      : fixtureNode('text', `tex-${i}`, { props: { content: `line ${i}` } }));
  }
  return nodes;
}

/** A stage of texts and containers of two texts, recording each component update by the id of the node it draws ('-' for none). */
function mountStage(nodes = stageOfTwenty()) {
  const updates: string[] = [];
  const wraps = new Map();
  const visited = new Set<string>();
  const Host = defineComponent({
    setup() {
      return () => h(CanvasStageNodes, {
        nodes, selectedId: null, showOutlines: true, parentLayout: 'none',
        pendingAnimatorWraps: wraps, visitedScenes: visited, onDragstart: noop, onMove: noop, onContextmenu: noop,
      });
    },
  });
  const countUpdates = {
    updated() {
      // A wrapper inside a node's own render counts for that node.
      let instance = getCurrentInstance();
      while (instance && !(instance.props as { node?: SceneNode }).node) instance = instance.parent;
      updates.push(instance ? (instance.props as { node: SceneNode }).node.id : '-');
    },
  };
  const wrapper = mount(Host, { global: { plugins: [createPinia(), i18n], mixins: [countUpdates] } });
  return { nodes, updates, wrapper };
}

describe('the stage nodes', () => {
  it.each<[string, (nodes: SceneNode[]) => void, string]>([
    ['a move of a top-level node', (nodes) => { nodes[1].x = 40; }, 'tex-1'],
    ['new content of a top-level text', (nodes) => { nodes[2].props.content = 'changed'; }, 'tex-2'],
    ['a move of a child of a container', (nodes) => { nodes[4].children[1].y = 12; }, 'tex-4b'],
  ])('re-render only the node for %s', async (_what, edit, id) => {
    const { nodes, updates, wrapper } = mountStage();
    await nextTick();
    updates.length = 0;
    edit(nodes);
    await nextTick();
    expect(updates.length).toBeGreaterThan(0);
    expect(new Set(updates)).toEqual(new Set([id]));
    wrapper.unmount();
  });
});

describe('a scene just opened on the stage', () => {
  afterEach(() => vi.unstubAllGlobals());

  /** `count` nodes: all on the stage, or in containers of `perGroup` nodes (the container one of them). */
  function scene(count: number, perGroup: number): SceneNode[] {
    const nodes: SceneNode[] = [];
    for (let group = 0; nodes.length * perGroup < count; group++) {
      const children = Array.from({ length: perGroup - 1 }, (_, i) => fixtureNode('text', `tex-${group}-${i}`));
      nodes.push(perGroup === 1 ? fixtureNode('text', `tex-${group}`) : fixtureNode('container', `con-${group}`, { children }));
    }
    return reactive(nodes);
  }

  /** The nodes drawn after mounting and after each frame, until the stage asks for no more frames. */
  async function nodesDrawnPerFrame(nodes: SceneNode[]): Promise<number[]> {
    let frames: FrameRequestCallback[] = [];
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal('cancelAnimationFrame', noop);
    // Every slice then seems free to make, so its size is the largest whatever this machine's speed.
    vi.stubGlobal('performance', { now: () => 0 });
    const { wrapper } = mountStage(nodes);
    await nextTick();
    const drawn = [wrapper.findAll('.canvas-node').length];
    while (frames.length > 0) {
      const due = frames;
      frames = [];
      for (const callback of due) callback(0);
      await nextTick();
      await nextTick();
      drawn.push(wrapper.findAll('.canvas-node').length);
    }
    wrapper.unmount();
    return drawn;
  }

  it('fills in as many nodes per frame when they are held in containers as when they stand on the stage', async () => {
    const flat = await nodesDrawnPerFrame(scene(600, 1));
    const grouped = await nodesDrawnPerFrame(scene(600, 10));
    expect(flat.length).toBeGreaterThan(2);
    expect(flat.at(-1)).toBe(600);
    expect(grouped).toEqual(flat);
  });
});
