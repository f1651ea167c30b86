// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { mount } from '@vue/test-utils';
import { h, nextTick } from 'vue';
import inspRow from './inspRow.vue';

describe('an inspector row', () => {
  it('names by its label the controls that have no name of their own, also one drawn later', async () => {
    const wrapper = mount(inspRow, {
      props: { label: 'Size' },
      slots: {
        default: () => [
          h('input', { class: 'bare' }),
          h('input', { class: 'named', 'aria-label': 'Width' }),
          h('label', null, ['Own ', h('input', { class: 'wrapped' })]),
          h('label', { for: 'insp-row-test-for' }, 'For'),
          h('input', { class: 'for', id: 'insp-row-test-for' }),
        ],
      },
      attachTo: document.body,
    });
    const labelId = wrapper.find('.insp-row-label').attributes('id');
    const namedBy = (selector: string) => wrapper.find(selector).attributes('aria-labelledby');
    expect(namedBy('.bare')).toBe(labelId);
    expect(namedBy('.named')).toBeUndefined();
    expect(namedBy('.wrapped')).toBeUndefined();
    expect(namedBy('.for')).toBeUndefined();
    const later = document.createElement('select');
    wrapper.find('.insp-row-control').element.append(later);
    await nextTick();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(later.getAttribute('aria-labelledby')).toBe(labelId);
    wrapper.unmount();
  });
});
