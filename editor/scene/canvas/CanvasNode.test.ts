// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mount } from '@vue/test-utils';
import { createPinia } from 'pinia';
import { nextTick } from 'vue';
import { i18n } from '../../shell/i18n';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import CanvasNode from './CanvasNode.vue';

afterEach(() => vi.restoreAllMocks());

function layoutReads() {
  const reads = { count: 0 };
  for (const name of ['offsetWidth', 'offsetHeight'] as const) {
    const own = Object.getOwnPropertyDescriptor(HTMLElement.prototype, name);
    if (own?.get) vi.spyOn(HTMLElement.prototype, name, 'get').mockImplementation(function (this: HTMLElement) { reads.count++; return own.get!.call(this) as number; });
  }
  return reads;
}

describe('a canvas node', () => {
  it.each(['text', 'image', 'container', 'particles'])('asks for no layout when its %s node is replaced by a copy (an undo) or resized in pixels', async (type) => {
    const node: SceneNode = fixtureNode(type, `${type.slice(0, 3)}-1`, { children: type === 'container' ? [fixtureNode('text', 'tex-2')] : [] });
    const wrapper = mount(CanvasNode, { props: { node, selectedId: null }, global: { plugins: [createPinia(), i18n] } });
    await nextTick();
    const reads = layoutReads();
    await wrapper.setProps({ node: { ...structuredClone(node), w: 240 } });
    await nextTick();
    expect(reads.count).toBe(0);
    expect((wrapper.find('.canvas-node-wrapper').element as HTMLElement).style.width).toBe('240px');
    wrapper.unmount();
  });
});
