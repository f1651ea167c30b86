// The styles manager's commands: its keys (undo and redo of the project's style changes)
// and the menu of a style card.
import type { TextStyle } from '../../project/projectRecords';
import type { EditorCommand } from '../../story/documentEditor/editorCommands';

/** What the commands act on. */
export interface StyleActions {
  edit(style: TextStyle): void;
  rename(style: TextStyle): Promise<void>;
  duplicate(style: TextStyle): Promise<void>;
  remove(style: TextStyle): Promise<void>;
  undo(): void;
  redo(): void;
}

/** Undo and redo of the project store's changes, on the document keys. */
export const STYLE_KEYS: readonly EditorCommand<StyleActions>[] = [
  { id: 'undoStyles', shortcut: 'undo', run: (a) => a.undo() },
  { id: 'redoStyles', shortcut: 'redo', run: (a) => a.redo() },
];

export const STYLE_CARD_MENU: readonly EditorCommand<StyleActions, TextStyle>[] = [
  { id: 'editStyle', labelKey: 'stylesManager.editStyle', run: (a, style) => a.edit(style) },
  { id: 'renameStyle', labelKey: 'stylesManager.renameStyle', run: (a, style) => a.rename(style) },
  { id: 'duplicateStyle', labelKey: 'stylesManager.duplicateStyle', run: (a, style) => a.duplicate(style) },
  { id: 'deleteStyle', labelKey: 'stylesManager.deleteStyle', dividerBefore: true, danger: true, run: (a, style) => a.remove(style) },
];
