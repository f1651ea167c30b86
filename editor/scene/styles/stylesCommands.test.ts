import { describe, expect, it, vi } from 'vitest';
import type { TextStyle } from '../../project/projectRecords';
import { createStyleEditing } from '../../project/store/styleVariableEditing';
import { commandForKey, commandMenu, type KeyPress } from '../../shell/commandTable';
import { STYLE_CARD_MENU, STYLE_KEYS, type StyleActions } from './stylesCommands';

const ctrl = (key: string, shiftKey = false): KeyPress => ({ key, ctrlKey: true, metaKey: false, shiftKey, altKey: false });

function actions(change: Partial<StyleActions> = {}): StyleActions {
  return {
    edit: vi.fn(), rename: vi.fn(async () => {}), duplicate: vi.fn(async () => {}), remove: vi.fn(async () => {}),
    undo: vi.fn(), redo: vi.fn(), ...change,
  };
}

describe('the styles manager commands', () => {
  it('draws a card menu whose entries act on that card\'s style', () => {
    const style: TextStyle = { key: 'intro', css: [] };
    const a = actions();
    const items = commandMenu(STYLE_CARD_MENU, { actions: a, style }, (key) => `<${key}>`);
    expect(items.map((item) => [item.label, item.dividerBefore ?? false, item.danger ?? false])).toEqual([
      ['<stylesManager.editStyle>', false, false],
      ['<stylesManager.renameStyle>', false, false],
      ['<stylesManager.duplicateStyle>', false, false],
      ['<stylesManager.deleteStyle>', true, true],
    ]);
    (['edit', 'rename', 'duplicate', 'remove'] as const).forEach((name, index) => {
      items[index].action!();
      expect(a[name], name).toHaveBeenCalledExactlyOnceWith(style);
    });
  });

  it('undoes and redoes the project\'s style changes on the document keys', async () => {
    const editing = createStyleEditing(async () => {});
    const a = actions({ undo: editing.undoStyles, redo: editing.redoStyles });
    const key = (press: KeyPress) => commandForKey(STYLE_KEYS, press, false)?.run?.(a);
    await editing.addStyle({ key: 'intro', css: [] });
    await editing.removeStyle('intro');
    key(ctrl('z'));
    expect(editing.styles.value.map((style) => style.key)).toEqual(['intro']);
    key(ctrl('z'));
    expect(editing.styles.value).toEqual([]);
    key(ctrl('Z', true));
    key(ctrl('Z', true));
    expect(editing.styles.value).toEqual([]);
    // Ctrl+S is the editor's key here too, with nothing to save; the fields keep their own undo.
    expect(() => key(ctrl('s'))).not.toThrow();
    expect(commandForKey(STYLE_KEYS, ctrl('z'), true)).toBeNull();
  });
});
