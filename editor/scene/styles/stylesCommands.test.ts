import { describe, expect, it, vi } from 'vitest';
import type { TextStyle } from '../../project/projectRecords';
import { createStyleEditing } from '../../project/store/styleVariableEditing';
import { commandKeys, commandMenu } from '../../story/documentEditor/editorCommands';
import { STYLE_CARD_MENU, STYLE_KEYS, type StyleActions } from './stylesCommands';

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
    const items = commandMenu(STYLE_CARD_MENU, a, style, (key) => `<${key}>`);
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
    const keys = commandKeys(STYLE_KEYS, actions({ undo: editing.undoStyles, redo: editing.redoStyles }));
    expect(Object.keys(keys).sort()).toEqual(['redo', 'undo']);
    await editing.addStyle({ key: 'intro', css: [] });
    await editing.removeStyle('intro');
    keys.undo!();
    expect(editing.styles.value.map((style) => style.key)).toEqual(['intro']);
    keys.undo!();
    expect(editing.styles.value).toEqual([]);
    keys.redo!();
    keys.redo!();
    expect(editing.styles.value).toEqual([]);
  });
});
