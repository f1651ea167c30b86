// The variables manager's commands: its keys (undo and redo of the project's variable
// changes, on the document keys) and the menu of a variable card, which acts on the
// variable's name.
import type { Command } from '../../shell/commandTable';
import { DOCUMENT_KEYS } from '../../document';

/** What the commands act on. */
export interface VariableActions {
  edit(name: string): void;
  remove(name: string): Promise<void>;
  undo(): void;
  redo(): void;
}

/** A variable card's menu acts on the card's variable. */
export interface VariableCardContext {
  actions: VariableActions;
  name: string;
}

/** Undo and redo of the project store's changes; the manager has nothing to save. */
export const VARIABLE_KEYS: readonly Command<VariableActions>[] = DOCUMENT_KEYS;

export const VARIABLE_CARD_MENU: readonly Command<VariableCardContext>[] = [
  { id: 'editVariable', labelKey: 'variableManager.editVariable', run: (c) => c.actions.edit(c.name) },
  { id: 'deleteVariable', labelKey: 'variableManager.deleteVariable', dividerBefore: true, danger: true, run: (c) => c.actions.remove(c.name) },
];
