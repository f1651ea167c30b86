// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { defineComponent, h, nextTick, ref, withDirectives } from 'vue';
import { mount } from '@vue/test-utils';
import { tooltip, TOOLTIP_DELAY_MS } from './tooltip';

const text = ref('Save');
const shown = ref(true);
const Host = defineComponent({
  setup: () => () => (shown.value ? withDirectives(h('button', { id: 'target' }, 'x'), [[tooltip, text.value]]) : h('span')),
});

function hover(kind: 'mouseenter' | 'mouseleave') {
  document.getElementById('target')?.dispatchEvent(new MouseEvent(kind));
}

describe('tooltip directive', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    text.value = 'Save';
    shown.value = true;
  });
  afterEach(() => {
    vi.useRealTimers();
    document.body.innerHTML = '';
  });

  it('shows the text bound at the time of each hover', async () => {
    mount(Host, { attachTo: document.body });
    hover('mouseenter');
    vi.advanceTimersByTime(TOOLTIP_DELAY_MS);
    expect(document.querySelector('.app-tooltip')?.textContent).toBe('Save');
    hover('mouseleave');
    expect(document.querySelector('.app-tooltip')).toBeNull();
    text.value = 'Save all';
    await nextTick();
    hover('mouseenter');
    vi.advanceTimersByTime(TOOLTIP_DELAY_MS);
    expect(document.querySelector('.app-tooltip')?.textContent).toBe('Save all');
  });

  it('shows nothing for an empty value', async () => {
    text.value = '';
    mount(Host, { attachTo: document.body });
    hover('mouseenter');
    vi.advanceTimersByTime(TOOLTIP_DELAY_MS * 2);
    expect(document.querySelector('.app-tooltip')).toBeNull();
  });

  it('removes a shown tooltip and cancels a pending one when the element goes away', async () => {
    mount(Host, { attachTo: document.body });
    hover('mouseenter');
    vi.advanceTimersByTime(TOOLTIP_DELAY_MS);
    shown.value = false;
    await nextTick();
    expect(document.querySelector('.app-tooltip')).toBeNull();

    shown.value = true;
    await nextTick();
    hover('mouseenter');
    shown.value = false;
    await nextTick();
    vi.advanceTimersByTime(TOOLTIP_DELAY_MS);
    expect(document.querySelector('.app-tooltip')).toBeNull();
  });
});
