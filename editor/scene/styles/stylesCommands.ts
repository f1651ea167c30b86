// The styles manager's commands: its keys (undo and redo of the project's style changes, on
// the document keys) and the menu of a style card.
import type { TextStyle } from '../../project/projectRecords';
import type { Command } from '../../shell/commandTable';
import { DOCUMENT_KEYS } from '../../story';

/** What the commands act on. */
export interface StyleActions {
  edit(style: TextStyle): void;
  rename(style: TextStyle): Promise<void>;
  duplicate(style: TextStyle): Promise<void>;
  remove(style: TextStyle): Promise<void>;
  undo(): void;
  redo(): void;
}

/** A style card's menu acts on the card's style. */
export interface StyleCardContext {
  actions: StyleActions;
  style: TextStyle;
}

/** Undo and redo of the project store's changes; the manager has nothing to save. */
export const STYLE_KEYS: readonly Command<StyleActions>[] = DOCUMENT_KEYS;

export const STYLE_CARD_MENU: readonly Command<StyleCardContext>[] = [
  { id: 'editStyle', labelKey: 'stylesManager.editStyle', run: (c) => c.actions.edit(c.style) },
  { id: 'renameStyle', labelKey: 'stylesManager.renameStyle', run: (c) => c.actions.rename(c.style) },
  { id: 'duplicateStyle', labelKey: 'stylesManager.duplicateStyle', run: (c) => c.actions.duplicate(c.style) },
  { id: 'deleteStyle', labelKey: 'stylesManager.deleteStyle', dividerBefore: true, danger: true, run: (c) => c.actions.remove(c.style) },
];
