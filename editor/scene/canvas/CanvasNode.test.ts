// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mount } from '@vue/test-utils';
import { createPinia } from 'pinia';
import { nextTick, reactive } from 'vue';
import { i18n } from '../../shell/i18n';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import CanvasNode from './CanvasNode.vue';
import { DRAWN_TEXT_MIN } from './canvasNodeStyle';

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
    const wrapper = mount(CanvasNode, { props: { node }, global: { plugins: [createPinia(), i18n] } });
    await nextTick();
    const reads = layoutReads();
    await wrapper.setProps({ node: { ...structuredClone(node), w: 240 } });
    await nextTick();
    expect(reads.count).toBe(0);
    expect((wrapper.find('.canvas-node-wrapper').element as HTMLElement).style.width).toBe('240px');
    wrapper.unmount();
  });
});

describe('the text a text node draws', () => {
  const long = 'word '.repeat(400_000);
  it.each<[string, Partial<SceneNode>, number]>([
    ['a short text whole', { w: 80, h: 24, props: { content: 'Line one' } }, 'Line one'.length],
    ['a long text in a small box, the fewest characters the canvas draws', { w: 80, h: 24, props: { content: long } }, DRAWN_TEXT_MIN],
    ['a long text in a big box, one character per square pixel', { w: 600, h: 400, props: { content: long } }, 240_000],
    ['a box sized in percent of the stage', { w: 50, wUnit: '%', h: 100, hUnit: '%', props: { content: long } }, 640 * 720],
    ['a text shorter than its box can show, whole', { w: 2000, h: 1000, props: { content: long } }, long.length],
  ])('%s', (_what, fields, length) => {
    const node = fixtureNode('text', 'tex-1', fields);
    const wrapper = mount(CanvasNode, { props: { node }, global: { plugins: [createPinia(), i18n] } });
    const drawn = wrapper.find('.node-text').element.textContent ?? '';
    expect(drawn.length).toBe(length);
    expect(String(node.props.content).startsWith(drawn)).toBe(true);
    wrapper.unmount();
  });
});

describe('a plain node on the canvas', () => {
  it.each<[string, Partial<SceneNode>]>([
    ['text', { props: { content: 'A line' } }],
    ['image', {}],
    ['button', { props: { action: 'changeScene', actionTarget: 'next' } }],
    ['container', {}],
    ['video', {}],
  ])('is at most four elements: a %s', (type, fields) => {
    const wrapper = mount(CanvasNode, { props: { node: fixtureNode(type, `${type.slice(0, 3)}-1`, fields) }, global: { plugins: [createPinia(), i18n] } });
    const root = wrapper.find('.canvas-node-wrapper').element;
    expect(1 + root.querySelectorAll('*').length).toBeLessThanOrEqual(4);
    wrapper.unmount();
  });
});

describe('a field that a node did not have', () => {
  it.each<[string, (node: SceneNode) => void, (wrapper: HTMLElement, element: HTMLElement) => string, string]>([
    ['a width in percent', (node) => { node.wUnit = '%'; }, (wrapper) => wrapper.style.width, '100%'],
    ['a scale', (node) => { node.scaleX = 2; }, (wrapper) => wrapper.style.transform, 'scale(2, 1)'],
    ['an origin', (node) => { node.originX = 0; }, (wrapper) => wrapper.style.transformOrigin, '0% 50%'],
    ['a lock', (node) => { node.locked = true; }, (_wrapper, element) => element.style.pointerEvents, 'none'],
  ])('is drawn once it is set: %s', async (_what, edit, read, expected) => {
    const node = reactive(fixtureNode('text', 'tex-1'));
    const wrapper = mount(CanvasNode, { props: { node }, global: { plugins: [createPinia(), i18n] } });
    const drawn = () => read(wrapper.find('.canvas-node-wrapper').element as HTMLElement, wrapper.find('.canvas-node').element as HTMLElement);
    const before = drawn();
    edit(node);
    await nextTick();
    expect(drawn()).toBe(expected);
    expect(before).not.toBe(expected);
    wrapper.unmount();
  });
});
