// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { mount, type VueWrapper } from '@vue/test-utils';
import { createPinia, setActivePinia, type Pinia } from 'pinia';
import type { Component } from 'vue';
import { i18n } from '../../shell/i18n';
import { useProjectStore } from '../../project/store';
import numField from '../../shell/widgets/numField.vue';
import { defaultProps } from '../defaultProps';
import type { SceneNode } from '../sceneTypes';
import { fixtureNode } from '../testing/memoryProject';
import assetPicker from '../../shell/widgets/assetPicker.vue';
import inspButton from './types/inspButton.vue';
import inspCheckbox from './types/inspCheckbox.vue';
import inspContainer from './types/inspContainer.vue';
import inspImage from './types/inspImage.vue';
import inspParticles from './types/inspParticles.vue';
import inspSlider from './types/inspSlider.vue';
import inspText from './types/inspText.vue';
import inspTextInput from './types/inspTextInput.vue';

let pinia: Pinia;

function nodeOf(type: string, props: Record<string, unknown> = {}): SceneNode {
  return fixtureNode(type, `${type.slice(0, 3)}-1`, { props: { ...defaultProps(type), ...props } });
}

function show(component: Component, node: SceneNode): VueWrapper {
  return mount(component, { props: { node }, global: { plugins: [pinia, i18n] } });
}

const rows = (wrapper: VueWrapper) => wrapper.findAll('.insp-row-label').map((label) => label.text());

describe('node type inspectors', () => {
  beforeEach(() => {
    pinia = createPinia();
    setActivePinia(pinia);
  });

  it.each([
    ['image, nine-sliced', 'image', { nineslice: true }, ['Slice Top', 'Fill Center', 'Repeat', 'Native Size'], ['Object Fit', 'Alt Text', 'Flip', 'Mask']],
    ['image, masking', 'image', { maskMode: 'add' }, ['Object Fit', 'Mask', 'Mask Target', 'Native Size'], ['Slice Top']],
    ['image, draggable', 'image', { draggable: true }, ['Drag Group', 'Return If Invalid'], []],
    ['particles, one burst', 'particles', { loop: false }, ['Burst Count'], ['Prewarm', 'Emission Rate']],
    ['particles, looping with a sprite', 'particles', { sprite: 'a.png' }, ['Prewarm', 'Emission Rate', 'Spawn Size'], ['Burst Count', 'Colour', 'Spawn Radius']],
    ['container, grid layout', 'container', { layout: 'grid' }, ['Padding', 'Columns'], ['Wrap', 'Accept Groups']],
    ['container, row layout drop zone', 'container', { layout: 'row', isDropZone: true }, ['Wrap', 'Accept Groups', 'On Drop'], ['Columns']],
    ['container, no layout', 'container', {}, ['Mode'], ['Padding', 'Gap']],
  ])('%s shows the rows of its switches', async (_case, type, props, shown, hidden) => {
    const component = { image: inspImage, particles: inspParticles, container: inspContainer }[type]!;
    const wrapper = show(component, nodeOf(type, props));
    // Groups that start closed are opened the way the author opens them.
    for (const header of wrapper.findAll('.insp-group-header')) {
      if (header.attributes('aria-expanded') === 'false') await header.trigger('click');
    }
    const labels = rows(wrapper);
    for (const label of shown) expect(labels).toContain(label);
    for (const label of hidden) expect(labels).not.toContain(label);
  });

  it.each([['checkbox', inspCheckbox], ['textInput', inspTextInput]] as const)('gives a %s its font, size and colour rows, which edit the node', async (type, component) => {
    const node = nodeOf(type);
    const wrapper = show(component, node);
    expect(rows(wrapper).join('|')).toContain('Font|Size|Colour');
    const size = wrapper.findAll('.insp-row').find((row) => row.find('.insp-row-label').text() === 'Size')!.findComponent(numField);
    await size.vm.$emit('update:modelValue', 31);
    expect(node.props.fontSize).toBe(31);
  });

  it('gives a multiline text input a text area for its default', () => {
    const node = nodeOf('textinput', { multiline: true, value: 'hi' });
    expect(show(inspTextInput, node).find('textarea').element.value).toBe('hi');
    node.props.multiline = false;
    expect(show(inspTextInput, node).find('textarea').exists()).toBe(false);
  });

  it('bounds the slider default by the slider\'s own range and step', () => {
    const wrapper = show(inspSlider, nodeOf('slider', { min: 10, max: 40, step: 5 }));
    const field = wrapper.find('.slider-default').findComponent(numField);
    expect(field.props()).toMatchObject({ min: 10, max: 40, step: 5 });
  });

  it('offers the project\'s text styles except base, and no row without any', () => {
    expect(rows(show(inspText, nodeOf('text')))).not.toContain('Text Style');
    useProjectStore(pinia).styles.push({ key: 'base', css: [] }, { key: 'title', css: [] });
    const options = show(inspText, nodeOf('text')).findAll('select')[0].findAll('option').map((o) => o.text());
    expect(options).toEqual(['None', 'title']);
  });

  it('stores a Change Scene target as the scene key', async () => {
    const node = nodeOf('button', { action: 'changeScene' });
    const wrapper = show(inspButton, node);
    const pickers = wrapper.findAllComponents(assetPicker);
    await pickers[pickers.length - 1].vm.$emit('update:modelValue', 'assets/scenes/Main Menu.kvsc');
    expect(node.props.actionTarget).toBe('main_menu');
  });
});
