import { describe, expect, it, vi } from 'vitest';
import { DOCUMENT_KEYS, codeMirrorKey, commandForPress, commandMenuItems, type DocumentCommand } from './documentCommands';

interface Sample { on: boolean; hit: string[] }

const SAMPLE: readonly DocumentCommand<Sample>[] = [
  { id: 'first', labelKey: 'menu.first', checked: (c) => c.on, run: (c) => c.hit.push('first') },
  { id: 'hidden', labelKey: 'menu.hidden', dividerBefore: true, shown: (c) => c.on },
  { id: 'fixed', labelKey: 'Fixed Text', fixedLabel: true, enabled: (c) => c.on, danger: true },
  { id: 'keyOnly', shortcut: { key: 'k', mod: true } },
  { id: 'more', labelKey: (c) => (c.on ? 'menu.moreOn' : 'menu.moreOff'), children: [{ id: 'child', labelKey: 'menu.child', run: (c) => c.hit.push('child') }] },
];

const press = (key: string, modifiers: Partial<{ ctrlKey: boolean; metaKey: boolean; shiftKey: boolean; altKey: boolean }> = {}) =>
  ({ key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...modifiers });

describe('a command table as menu entries', () => {
  it('draws the shown entries with their texts and states; a left-out entry passes its divider on', () => {
    const t = (key: string) => `t:${key}`;
    expect(commandMenuItems(SAMPLE, { on: false, hit: [] }, t).map(({ action: _a, children: _c, ...item }) => item)).toEqual([
      { label: 't:menu.first', checked: false },
      { label: 'Fixed Text', dividerBefore: true, danger: true, disabled: true },
      { label: 't:menu.moreOff' },
    ]);
    expect(commandMenuItems(SAMPLE, { on: true, hit: [] }, t).map((item) => [item.label, item.dividerBefore === true, item.disabled === true]))
      .toEqual([['t:menu.first', false, false], ['t:menu.hidden', true, false], ['Fixed Text', false, false], ['t:menu.moreOn', false, false]]);
  });

  it('binds each entry and each child to the context it was drawn for', () => {
    const context = { on: true, hit: [] as string[] };
    const items = commandMenuItems(SAMPLE, context, (key) => key);
    items[0].action?.();
    items[3].children?.[0].action?.();
    expect(context.hit).toEqual(['first', 'child']);
  });
});

describe('a command table\'s keys', () => {
  // The plain presses are the routing test's table; these are the text field and Shift rules.
  it.each([
    [press('S', { metaKey: true, shiftKey: true }), false, 'save'],
    [press('s', { ctrlKey: true }), true, 'save'],
    [press('z', { ctrlKey: true }), true, null],
    [press('z', { metaKey: true, shiftKey: true }), true, null],
  ])('%j (from a text field: %s) asks for %s', (keys, fromTextField, id) => {
    expect(commandForPress(DOCUMENT_KEYS, keys, fromTextField)?.id ?? null).toBe(id);
  });

  it('runs the document keys over the handlers given, and none that is missing', () => {
    const save = vi.fn();
    commandForPress(DOCUMENT_KEYS, press('s', { ctrlKey: true }), false)?.run?.({ save });
    expect(() => commandForPress(DOCUMENT_KEYS, press('z', { ctrlKey: true }), false)?.run?.({ save })).not.toThrow();
    expect(save).toHaveBeenCalledOnce();
  });

  it.each([
    [{ key: 'Enter', mod: true }, 'Mod-Enter'],
    [{ key: 'Enter', shift: true }, 'Shift-Enter'],
    [{ key: 'z', mod: true, shift: true }, 'Mod-Shift-z'],
  ])('writes %j as %s for a code editor\'s keymap', (shortcut, name) => {
    expect(codeMirrorKey(shortcut)).toBe(name);
  });
});
