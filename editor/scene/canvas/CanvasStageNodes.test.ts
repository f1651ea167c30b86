// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mount } from '@vue/test-utils';
import { createPinia } from 'pinia';
import { defineComponent, getCurrentInstance, h, nextTick, reactive, ref } from 'vue';
import { i18n } from '../../shell/i18n';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import type { AnimatorLayer } from '../../animation';
import { urlCache } from '../useSceneInstances';
import CanvasStageNodes from './CanvasStageNodes.vue';
import CanvasStageBucket from './CanvasStageBucket.vue';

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
function mountStage(nodes = stageOfTwenty(), wraps: ReadonlyMap<string, AnimatorLayer[]> = new Map(), selected = ref<string | null>(null)) {
  const updates: string[] = [];
  const visited = new Set<string>();
  const Host = defineComponent({
    setup() {
      return () => h(CanvasStageNodes, {
        nodes, selectedId: selected.value, showOutlines: true, parentLayout: 'none',
        pendingAnimatorWraps: wraps, visitedScenes: visited, onDragstart: noop, onMove: noop, onContextmenu: noop,
      });
    },
  });
  const countUpdates = {
    updated() {
      if (getCurrentInstance()?.type === CanvasStageBucket) updates.push('a run');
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
    ['a field a top-level node did not have', (nodes) => { nodes[5].wUnit = '%'; }, 'tex-5'],
    ['a node added to a container', (nodes) => { nodes[8].children.push(fixtureNode('text', 'tex-8c')); }, 'con-8'],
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

describe('the selection on the stage', () => {
  it('re-renders only the node it left and the node it took, and outlines every other node', async () => {
    const selected = ref<string | null>('tex-1');
    const { updates, wrapper } = mountStage(stageOfTwenty(), new Map(), selected);
    await nextTick();
    const outlined = () => wrapper.findAll('.canvas-node-wrapper--outlined').map((w) => w.attributes('data-wrapper-id'));
    expect(outlined()).not.toContain('tex-1');
    updates.length = 0;
    selected.value = 'tex-4a';
    await nextTick();
    // The host and the list take the new id as a prop; of the nodes, only those two draw again.
    expect(new Set(updates.filter((id) => id !== '-'))).toEqual(new Set(['tex-1', 'tex-4a']));
    expect(outlined()).toContain('tex-1');
    expect(outlined()).not.toContain('tex-4a');
    expect(outlined()).toHaveLength(wrapper.findAll('.canvas-node-wrapper').length - 1);
    wrapper.unmount();
  });
});

describe('what the stage nodes read from outside the scene', () => {
  it('draws an image once its file has a URL, and re-renders only that node', async () => {
    const nodes = stageOfTwenty();
    nodes[3] = fixtureNode('image', 'ima-3', { props: { src: 'pics/canvas-stage-test.png' } });
    const { updates, wrapper } = mountStage(nodes);
    await nextTick();
    expect(wrapper.find('.scene-node-ima-3 .placeholder').text()).toBe('[ no source ]');
    updates.length = 0;
    urlCache.set('pics/canvas-stage-test.png', 'blob:canvas-stage-test');
    await nextTick();
    expect(wrapper.find('.scene-node-ima-3 img').attributes('src')).toBe('blob:canvas-stage-test');
    expect(new Set(updates)).toEqual(new Set(['ima-3']));
    urlCache.delete('pics/canvas-stage-test.png');
    wrapper.unmount();
  });
});

describe('the layers around the stage nodes', () => {
  const layer = (layerClass: string, targetNodeId: string | null = null) => ({ layerClass, targetNodeId }) as AnimatorLayer;
  /** The layer classes from `outer` (exclusive) down to `element` (exclusive), outermost first. */
  function layersBetween(outer: Element, element: Element): string[] {
    const found: string[] = [];
    for (let at = element.parentElement; at && at !== outer; at = at.parentElement) {
      if (!at.classList.contains('canvas-layer')) throw new Error(`an element between the layers: ${at.className}`);
      found.unshift(at.getAttribute('data-layer-class')!);
    }
    return found;
  }

  it('wrap a node of the stage, a node in a container and an animator\'s content as the pending wraps and the animator\'s clips say', async () => {
    const nodes = stageOfTwenty();
    const track = (id: string, targetNodeId?: string) => ({ id, property: 'x', enabled: true, keyframes: [], ...(targetNodeId ? { targetNodeId } : {}) });
    nodes.push(fixtureNode('animator', 'ani-1', {
      props: {
        animatedProperties: {
          defaultClipId: null,
          clips: [{ id: 'ancl-a', name: 'A', durationMs: 1000, iterationCount: 1, fillMode: 'forwards', events: [], properties: [track('anp-1'), track('anp-2', 'tex-in'), track('anp-3')] }],
        },
      },
      children: [fixtureNode('container', 'con-in', { children: [fixtureNode('text', 'tex-in')] })],
    }));
    const wraps = new Map([['tex-1', [layer('mask-a'), layer('mask-b')]], ['tex-4a', [layer('mask-c')]], ['tex-in', [layer('mask-d')]]]);
    const { wrapper } = mountStage(nodes, wraps);
    await nextTick();
    const el = (selector: string) => wrapper.find(selector).element;
    expect(layersBetween(el('.canvas-bucket'), el('[data-wrapper-id="tex-1"]'))).toEqual(['mask-a', 'mask-b']);
    expect(layersBetween(el('.scene-node-con-4'), el('[data-wrapper-id="tex-4a"]'))).toEqual(['mask-c']);
    expect(layersBetween(el('.scene-node-con-4'), el('[data-wrapper-id="tex-4b"]'))).toEqual([]);
    const own = ['scene-ani-1-clip-ancl-a-layer-0', 'scene-ani-1-clip-ancl-a-layer-2'];
    expect(layersBetween(el('.scene-node-ani-1'), el('.scene-node-ani-1 .marker'))).toEqual(own);
    expect(layersBetween(el('.scene-node-ani-1'), el('[data-wrapper-id="con-in"]'))).toEqual(own);
    expect(layersBetween(el('.scene-node-con-in'), el('[data-wrapper-id="tex-in"]'))).toEqual(['mask-d', 'scene-ani-1-clip-ancl-a-layer-1']);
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

  /** The nodes drawn after mounting and after each frame, until the stage asks for no more frames; `updates` gets the updates. */
  async function nodesDrawnPerFrame(nodes: SceneNode[], updates: string[] = []): Promise<number[]> {
    let frames: FrameRequestCallback[] = [];
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
    vi.stubGlobal('cancelAnimationFrame', noop);
    // Every slice then seems free to make, so its size is the largest whatever this machine's speed.
    vi.stubGlobal('performance', { now: () => 0 });
    const stage = mountStage(nodes);
    const { wrapper } = stage;
    await nextTick();
    const drawn = [wrapper.findAll('.canvas-node').length];
    stage.updates.length = 0;
    while (frames.length > 0) {
      const due = frames;
      frames = [];
      for (const callback of due) callback(0);
      await nextTick();
      await nextTick();
      drawn.push(wrapper.findAll('.canvas-node').length);
    }
    updates.push(...stage.updates);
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

  it('draws again, for each slice, only the runs of the stage that the slice adds to', async () => {
    const updates: string[] = [];
    const frames = await nodesDrawnPerFrame(scene(600, 1), updates);
    // The first slice ends inside a run, which each later slice fills on; every other run is new.
    expect(updates.filter((id) => id === 'a run').length).toBeLessThanOrEqual(frames.length - 1);
  });
});
