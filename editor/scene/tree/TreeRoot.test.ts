// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { mount } from '@vue/test-utils';
import { nextTick, reactive } from 'vue';
import { i18n } from '../../shell/i18n';
import TreeRoot from './TreeRoot.vue';
import { TREE_ROW_HEIGHT, type TreeRowNode } from './treeRows';

function bigTree(count: number): TreeRowNode[] {
  return Array.from({ length: count }, (_, i) => ({ id: `n-${i}`, name: `node ${i}`, type: 'text', visible: true, children: [] }));
}

function mountTree(nodes: TreeRowNode[], expanded: Set<string>, selectedId: string | null = null) {
  return mount(TreeRoot, {
    props: { rootId: 'root', label: 'Scene', treeLabel: 'Scene Tree', nodes, selectedId, expanded, dragOverId: null },
    global: { plugins: [i18n] },
    attachTo: document.body,
  });
}

/** The ids of the rows in the tab order. */
const tabStops = (wrapper: ReturnType<typeof mountTree>) => wrapper.findAll('.tree-row[tabindex="0"]').map((row) => row.attributes('data-node-id'));
const focusedId = () => document.activeElement?.getAttribute('data-node-id') ?? null;

const shownIds = (wrapper: ReturnType<typeof mountTree>) => wrapper.findAll('.tree-row:not(.root-row)').map((row) => row.attributes('data-node-id'));

describe('the scene tree list', () => {
  it('makes rows only for the part in view, and follows the scroll', async () => {
    const wrapper = mountTree(bigTree(3000), reactive(new Set(['root'])));
    const first = shownIds(wrapper);
    expect(first[0]).toBe('n-0');
    expect(first.length).toBeLessThan(100);
    // The list keeps the height of every row, so the scroll bar is that of the whole tree.
    expect(wrapper.find('.tree-rows').attributes('style')).toContain(`height: ${3001 * TREE_ROW_HEIGHT}px`);

    const scroller = wrapper.find('.tree-scroll').element as HTMLElement;
    scroller.scrollTop = 1000 * TREE_ROW_HEIGHT;
    await wrapper.find('.tree-scroll').trigger('scroll');
    const later = shownIds(wrapper);
    expect(later).toContain('n-1000');
    expect(later).not.toContain('n-0');
    expect(later.length).toBeLessThan(100);
    const row = wrapper.find('[data-node-id="n-1000"]');
    expect(row.attributes('style')).toContain(`top: ${1000 * TREE_ROW_HEIGHT + TREE_ROW_HEIGHT}px`);
    wrapper.unmount();
  });

  it('shows the children of an expanded node after it, and none while the root is closed', async () => {
    const nodes: TreeRowNode[] = [{ id: 'c', name: 'box', type: 'container', visible: true, children: bigTree(2) }, ...bigTree(1).map((n) => ({ ...n, id: 'z' }))];
    const expanded = reactive(new Set(['root']));
    const wrapper = mountTree(nodes, expanded);
    expect(shownIds(wrapper)).toEqual(['c', 'z']);
    expanded.add('c');
    await nextTick();
    expect(shownIds(wrapper)).toEqual(['c', 'n-0', 'n-1', 'z']);
    expanded.delete('root');
    await nextTick();
    expect(shownIds(wrapper)).toEqual([]);
    wrapper.unmount();
  });

  it('keeps a dragged row while it is scrolled out of view, until its drag ends', async () => {
    const wrapper = mountTree(bigTree(3000), reactive(new Set(['root'])));
    await wrapper.find('[data-node-id="n-2"]').trigger('dragstart');
    const scroller = wrapper.find('.tree-scroll');
    (scroller.element as HTMLElement).scrollTop = 2000 * TREE_ROW_HEIGHT;
    await scroller.trigger('scroll');
    expect(shownIds(wrapper)).toContain('n-2');
    expect(wrapper.emitted('drag-start')).toEqual([['n-2']]);
    await wrapper.find('[data-node-id="n-2"]').trigger('dragend');
    expect(shownIds(wrapper)).not.toContain('n-2');
    expect(wrapper.emitted('drag-end')).toHaveLength(1);
    wrapper.unmount();
  });

  it('puts one row in the tab order, the selected one, and moves the focus among the rows with the keys', async () => {
    const nodes: TreeRowNode[] = [{ id: 'c', name: 'box', type: 'container', visible: true, children: bigTree(2) }, { ...bigTree(1)[0], id: 'z' }];
    const expanded = reactive(new Set(['root']));
    const wrapper = mountTree(nodes, expanded);
    expect(tabStops(wrapper)).toEqual(['root']);
    await wrapper.setProps({ selectedId: 'z' });
    expect(tabStops(wrapper)).toEqual(['z']);
    // The inner buttons stay out of the tab order.
    expect(wrapper.findAll('.tree-row button').every((button) => button.attributes('tabindex') === '-1')).toBe(true);

    const key = async (name: string) => {
      (document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
      await nextTick();
      await nextTick();
    };
    (wrapper.find('[data-node-id="z"]').element as HTMLElement).focus();
    await key('ArrowUp');
    expect([focusedId(), tabStops(wrapper)]).toEqual(['c', ['c']]);
    await key('ArrowRight');
    expect(wrapper.emitted('toggle')).toEqual([['c']]);
    expanded.add('c');
    await nextTick();
    expect(wrapper.find('[data-node-id="c"]').attributes('aria-expanded')).toBe('true');
    await key('ArrowRight');
    await key('ArrowDown');
    expect(focusedId()).toBe('n-1');
    await key('ArrowLeft');
    await key('ArrowLeft');
    expect([focusedId(), wrapper.emitted('toggle')]).toEqual(['c', [['c'], ['c']]]);
    await key('Home');
    expect(focusedId()).toBe('root');
    await key('End');
    await key('Enter');
    expect([focusedId(), wrapper.emitted('select')]).toEqual(['z', [['z']]]);
    wrapper.unmount();
  });

  it('keeps the row holding the tab stop while it is scrolled out of view', async () => {
    const wrapper = mountTree(bigTree(3000), reactive(new Set(['root'])), 'n-3');
    const scroller = wrapper.find('.tree-scroll');
    (scroller.element as HTMLElement).scrollTop = 2000 * TREE_ROW_HEIGHT;
    await scroller.trigger('scroll');
    expect(shownIds(wrapper)).toContain('n-3');
    expect(tabStops(wrapper)).toEqual(['n-3']);
    wrapper.unmount();
  });
});
