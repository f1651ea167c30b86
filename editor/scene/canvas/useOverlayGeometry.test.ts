// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mount } from '@vue/test-utils';
import { createPinia, setActivePinia } from 'pinia';
import { defineComponent, h, nextTick, onMounted, ref } from 'vue';
import { useSceneEditStore } from '../sceneEditStore';
import { fixtureNode } from '../testing/memoryProject';
import { useOverlayGeometry } from './useOverlayGeometry';

let frames: (() => void)[] = [];

beforeEach(() => {
  setActivePinia(createPinia());
  frames = [];
  vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => frames.push(() => callback(0)));
});
afterEach(() => vi.restoreAllMocks());

function runFrame(): void {
  const due = frames;
  frames = [];
  for (const callback of due) callback();
}

/** A stage holding one wrapper per top node, measured by the overlay. */
const Stage = defineComponent({
  setup() {
    const store = useSceneEditStore();
    const { canvasStageEl, overlayGeometry } = useOverlayGeometry(ref(1280), ref(720));
    const stage = ref<HTMLElement | null>(null);
    onMounted(() => { canvasStageEl.value = stage.value; });
    return () => h('div', { ref: stage }, [
      ...store.sceneRoot.children.map((node) => h('div', { 'data-wrapper-id': node.id, style: { width: `${node.w}px` } })),
      h('output', JSON.stringify(overlayGeometry.value)),
    ]);
  },
});

describe('the selection overlay geometry', () => {
  it('measures once in the next frame however many edits came before it', async () => {
    const store = useSceneEditStore();
    store.sceneRoot.children.push(fixtureNode('text', 'tex-1'), fixtureNode('image', 'ima-2'));
    store.selectedId = 'tex-1';
    const wrapper = mount(Stage);
    await nextTick();
    runFrame();
    const measure = vi.spyOn(window, 'getComputedStyle');
    for (const w of [120, 140, 160]) {
      store.sceneRoot.children[0].w = w;
      await nextTick();
      await nextTick();
    }
    store.selectedId = 'ima-2';
    await nextTick();
    await nextTick();
    expect(measure).not.toHaveBeenCalled();
    runFrame();
    expect(measure).toHaveBeenCalledTimes(1);
    expect(frames).toEqual([]);
    wrapper.unmount();
  });
});
