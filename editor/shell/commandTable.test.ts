import { describe, expect, it, vi } from 'vitest';
import { markRaw } from 'vue';
import { chordMatches, commandForKey, commandMenu, runCommand, runKey, type Command, type KeyChord, type KeyPress } from './commandTable';

interface Sample { on: boolean; hit: string[]; t(key: string): string }

const ICON = markRaw({ name: 'sampleIcon', render: () => null });

const SAMPLE: readonly Command<Sample>[] = [
  { id: 'first', labelKey: 'menu.first', icon: ICON, checked: (c) => c.on, run: (c) => c.hit.push('first') },
  { id: 'hidden', labelKey: 'menu.hidden', dividerBefore: true, shown: (c) => c.on },
  { id: 'fixed', label: () => 'Fixed Text', enabled: (c) => c.on, danger: true, run: (c) => c.hit.push('fixed') },
  { id: 'keyOnly', keys: [{ key: 'k', mod: true }] },
  {
    id: 'more', labelKey: (c) => (c.on ? 'menu.moreOn' : 'menu.moreOff'),
    children: (c) => [{ id: 'child', labelKey: c.on ? 'menu.childOn' : 'menu.child', run: (bound) => bound.hit.push('child') }],
  },
];

const sample = (on: boolean): Sample => ({ on, hit: [], t: (key) => `ctx:${key}` });

const press = (key: string, modifiers: Partial<KeyPress> = {}): KeyPress =>
  ({ key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...modifiers });

describe('a command table as menu entries', () => {
  it('draws the shown entries with their texts and states; a left-out entry passes its divider on', () => {
    const t = (key: string) => `t:${key}`;
    expect(commandMenu(SAMPLE, sample(false), t).map(({ action: _a, children: _c, ...item }) => item)).toEqual([
      { label: 't:menu.first', dividerBefore: false, icon: ICON, checked: false },
      { label: 'Fixed Text', dividerBefore: true, danger: true, disabled: true },
      { label: 't:menu.moreOff', dividerBefore: false },
    ]);
    expect(commandMenu(SAMPLE, sample(true), t).map((item) => [item.label, item.dividerBefore, item.disabled === true, item.checked ?? null]))
      .toEqual([['t:menu.first', false, false, true], ['t:menu.hidden', true, false, null], ['Fixed Text', false, false, null], ['t:menu.moreOn', false, false, null]]);
  });

  it('takes its texts from the context when no texts are given, its children\'s too', () => {
    const items = commandMenu(SAMPLE, sample(true));
    expect([items[0].label, items[3].children?.map((child) => child.label)]).toEqual(['ctx:menu.first', ['ctx:menu.childOn']]);
  });

  it('binds each entry and each child to the context it was drawn for, and gives a disabled entry no action', () => {
    const context = sample(true);
    const items = commandMenu(SAMPLE, context);
    items[0].action?.();
    items[2].action?.();
    items[3].children?.[0].action?.();
    expect(context.hit).toEqual(['first', 'fixed', 'child']);
    expect(commandMenu(SAMPLE, sample(false))[1].action).toBeUndefined();
  });
});

describe('a command table\'s keys', () => {
  it.each<[KeyChord, KeyPress, boolean]>([
    [{ key: 's', mod: true }, press('s', { ctrlKey: true }), true],
    [{ key: 's', mod: true }, press('S', { metaKey: true, shiftKey: true }), true],
    [{ key: 's', mod: true }, press('s'), false],
    [{ key: 's' }, press('s', { ctrlKey: true }), false],
    [{ key: 's', mod: 'either' }, press('s'), true],
    [{ key: 's', mod: 'either' }, press('s', { metaKey: true }), true],
    [{ key: 'z', mod: true, shift: false }, press('z', { ctrlKey: true, shiftKey: true }), false],
    [{ key: 'z', mod: true, shift: true }, press('Z', { ctrlKey: true, shiftKey: true }), true],
    // A chord that says nothing of Alt takes it held or not; one that says Alt is not held
    // leaves Ctrl+Alt+Z, a typed character on some layouts, alone.
    [{ key: 'z', mod: true }, press('z', { ctrlKey: true, altKey: true }), true],
    [{ key: 'z', mod: true, alt: false }, press('z', { ctrlKey: true, altKey: true }), false],
    [{ key: 'z', mod: true, alt: false }, { key: 'z', ctrlKey: true, metaKey: false, shiftKey: false }, true],
    [{ key: 'Delete' }, press('Delete'), true],
    [{ key: 'Delete' }, press('delete'), false],
  ])('%j matches %j: %s', (chord, keys, expected) => {
    expect(chordMatches(chord, keys)).toBe(expected);
  });

  // Two rows on one key: the first works outside text fields only, the second from them too.
  const SHARED_KEY: readonly Command<Sample>[] = [
    { id: 'outside', keys: [{ key: 'Enter' }], run: (c) => c.hit.push('outside') },
    { id: 'anywhere', keys: [{ key: 'Enter' }], keysInText: true, run: (c) => c.hit.push('anywhere') },
  ];

  it.each([[false, 'outside'], [true, 'anywhere']])('in a text field (%s) a press finds the first row that works there: %s', (inText, id) => {
    expect(commandForKey(SHARED_KEY, press('Enter'), inText)?.id).toBe(id);
  });

  it.each([
    // row, context on, what runs, default suppressed
    [{ id: 'play', keys: [{ key: 'p' }], enabled: (c: Sample) => c.on, run: (c: Sample) => c.hit.push('play') }, true, ['play'], true],
    // A disabled row still owns its key: the browser does nothing with it either.
    [{ id: 'play', keys: [{ key: 'p' }], enabled: (c: Sample) => c.on, run: (c: Sample) => c.hit.push('play') }, false, [], true],
    [{ id: 'type', keys: [{ key: 'p' }], keepsDefault: true, run: (c: Sample) => c.hit.push('type') }, true, ['type'], false],
  ] as const)('runs %j on a press (enabled: %s)', (row, on, ran, prevented) => {
    const context = sample(on);
    const made = vi.fn(() => context);
    const event = { ...press('p'), preventDefault: vi.fn() };
    expect(runKey([row], event, made, false)).toBe(true);
    expect([context.hit, event.preventDefault.mock.calls.length > 0]).toEqual([ran, prevented]);
  });

  it('makes no context for a press no row asks for, and lets it through', () => {
    const made = vi.fn(() => sample(true));
    const event = { ...press('q'), preventDefault: vi.fn() };
    expect(runKey(SAMPLE, event, made, false)).toBe(false);
    expect([made.mock.calls.length, event.preventDefault.mock.calls.length]).toEqual([0, 0]);
  });

  it('runs a row by its id only while it is enabled', () => {
    const off = sample(false);
    const on = sample(true);
    expect([runCommand(SAMPLE, 'fixed', off), runCommand(SAMPLE, 'fixed', on), runCommand(SAMPLE, 'missing', on)]).toEqual([false, true, false]);
    expect([off.hit, on.hit]).toEqual([[], ['fixed']]);
  });
});
