import { describe, expect, it } from 'vitest';
import { commandForKey, type Command, type KeyPress } from '../commandTable';
import { FONT_VIEWER_KEYS, IMAGE_VIEWER_KEYS, TEXT_VIEWER_KEYS } from './viewerCommands';

const press = (key: string, modifiers: Partial<KeyPress> = {}): KeyPress =>
  ({ key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...modifiers });

const tables: Record<string, readonly Command<never>[]> = {
  text: TEXT_VIEWER_KEYS as readonly Command<never>[],
  font: FONT_VIEWER_KEYS as readonly Command<never>[],
  image: IMAGE_VIEWER_KEYS as readonly Command<never>[],
};

describe('the viewers\' keys', () => {
  it.each([
    // viewer, press, from a field or the editor, row
    ['text', press('s', { ctrlKey: true }), true, 'save'],
    ['text', press('Escape', { shiftKey: true }), true, 'close'],
    ['text', press('e'), false, 'toggleEditing'],
    ['text', press('W'), false, 'toggleWrap'],
    ['text', press('l'), true, null],
    ['text', press('l', { altKey: true }), false, null],
    ['font', press('+', { shiftKey: true }), false, 'grow'],
    ['font', press('='), false, 'grow'],
    ['font', press('-'), false, 'shrink'],
    ['font', press('B'), false, 'toggleBold'],
    ['font', press('i', { metaKey: true }), false, null],
    ['font', press('i'), true, null],
    ['font', press('Escape'), true, 'close'],
    ['image', press('0'), false, 'actualSize'],
    ['image', press('1'), false, 'actualSize'],
    ['image', press('F'), false, 'fit'],
    ['image', press('-', { ctrlKey: true }), false, null],
  ] as const)('%s viewer: %j (in a field: %s) runs %s', (viewer, key, inText, id) => {
    expect(commandForKey(tables[viewer], key, inText)?.id ?? null).toBe(id);
  });

  it('leaves the browser its Escape and zooms an image only once it is shown', () => {
    expect([TEXT_VIEWER_KEYS, FONT_VIEWER_KEYS, IMAGE_VIEWER_KEYS].map((rows) => rows.find((row) => row.id === 'close')?.keepsDefault)).toEqual([true, true, true]);
    const zoom = IMAGE_VIEWER_KEYS.find((row) => row.id === 'zoomIn');
    const actions = (ready: boolean) => ({ ready, close() {}, zoomIn() {}, zoomOut() {}, actualSize() {}, fit() {} });
    expect([zoom?.enabled?.(actions(false)), zoom?.enabled?.(actions(true))]).toEqual([false, true]);
  });
});
