import { describe, expect, it, vi } from 'vitest';
import { createVariableEditing } from '../../project/store/styleVariableEditing';
import { commandForKey, commandMenu } from '../../shell/commandTable';
import { VARIABLE_CARD_MENU, VARIABLE_KEYS, type VariableActions } from './variableCommands';
import { UNIT_WAIT } from '../../../tests/support/waits';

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
    const items = commandMenu(VARIABLE_CARD_MENU, { actions: a, name: 'score' }, (key) => key);
    expect(items.map((item) => [item.label, item.dividerBefore ?? false, item.danger ?? false])).toEqual([
      ['variableManager.editVariable', false, false],
      ['variableManager.deleteVariable', true, true],
    ]);
    items[0].action!();
    expect(a.edit).toHaveBeenCalledWith('score');
    items[1].action!();
    await vi.waitFor(() => expect(editing.variables.value).toEqual({}), UNIT_WAIT);

    const ctrl = { ctrlKey: true, metaKey: false, altKey: false };
    commandForKey(VARIABLE_KEYS, { key: 'z', shiftKey: false, ...ctrl }, false)?.run?.(a);
    expect(editing.variables.value).toEqual({ score: 3 });
    commandForKey(VARIABLE_KEYS, { key: 'Z', shiftKey: true, ...ctrl }, false)?.run?.(a);
    expect(editing.variables.value).toEqual({});
  });
});
