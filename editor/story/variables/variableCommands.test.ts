import { describe, expect, it, vi } from 'vitest';
import { createVariableEditing } from '../../project/store/styleVariableEditing';
import { commandKeys, commandMenu } from '../documentEditor/editorCommands';
import { VARIABLE_CARD_MENU, VARIABLE_KEYS, type VariableActions } from './variableCommands';

describe('the variables manager commands', () => {
  it('draws a card menu of edit and delete that acts on the card\'s variable, and undoes a delete on the keys', async () => {
    const editing = createVariableEditing(async () => {});
    const a: VariableActions = {
      edit: vi.fn(),
      remove: (name) => editing.removeVariable(name),
      undo: editing.undoVariables,
      redo: editing.redoVariables,
    };
    await editing.addVariable('score', 3);
    const items = commandMenu(VARIABLE_CARD_MENU, a, 'score', (key) => key);
    expect(items.map((item) => [item.label, item.dividerBefore ?? false, item.danger ?? false])).toEqual([
      ['variableManager.editVariable', false, false],
      ['variableManager.deleteVariable', true, true],
    ]);
    items[0].action!();
    expect(a.edit).toHaveBeenCalledWith('score');
    items[1].action!();
    await vi.waitFor(() => expect(editing.variables.value).toEqual({}));

    const keys = commandKeys(VARIABLE_KEYS, a);
    keys.undo!();
    expect(editing.variables.value).toEqual({ score: 3 });
    keys.redo!();
    expect(editing.variables.value).toEqual({});
  });
});
