// The variables manager's commands: its keys (undo and redo of the project's variable
// changes) and the menu of a variable card, which acts on the variable's name.
import type { EditorCommand } from '../documentEditor/editorCommands';

/** What the commands act on. */
export interface VariableActions {
  edit(name: string): void;
  remove(name: string): Promise<void>;
  undo(): void;
  redo(): void;
}

/** Undo and redo of the project store's changes, on the document keys. */
export const VARIABLE_KEYS: readonly EditorCommand<VariableActions>[] = [
  { id: 'undoVariables', shortcut: 'undo', run: (a) => a.undo() },
  { id: 'redoVariables', shortcut: 'redo', run: (a) => a.redo() },
];

export const VARIABLE_CARD_MENU: readonly EditorCommand<VariableActions, string>[] = [
  { id: 'editVariable', labelKey: 'variableManager.editVariable', run: (a, name) => a.edit(name) },
  { id: 'deleteVariable', labelKey: 'variableManager.deleteVariable', dividerBefore: true, danger: true, run: (a, name) => a.remove(name) },
];
