// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { useDialog } from './useDialog';

const dialog = useDialog();
const { state } = dialog;

function firstAction() {
  const action = state.actions[0];
  if (!action) throw new Error('the dialog shows no action');
  return action;
}

describe('useDialog', () => {
  afterEach(() => {
    while (state.visible) dialog.closeDialog();
  });

  it('answers a confirmation true through its action and false through cancel', async () => {
    const confirmed = dialog.showConfirmDialog('Delete?', 'Gone for good', 'Delete', true);
    expect(state).toMatchObject({ visible: true, variant: 'danger', cancelLabel: 'Cancel' });
    expect(firstAction()).toMatchObject({ label: 'Delete', variant: 'danger' });
    dialog.chooseDialogAction(firstAction());
    await expect(confirmed).resolves.toBe(true);

    const cancelled = dialog.showConfirmDialog('Continue?', '');
    expect(state.variant).toBe('warning');
    expect(firstAction()).toMatchObject({ label: 'Confirm', variant: 'primary' });
    dialog.closeDialog();
    await expect(cancelled).resolves.toBe(false);
  });

  it('answers a prompt with the trimmed text, or null when it is cancelled', async () => {
    const named = dialog.showPromptDialog('Name', { initialValue: ' name ' });
    expect(firstAction().label).toBe('OK');
    dialog.chooseDialogAction(firstAction());
    await expect(named).resolves.toBe('name');

    const cancelled = dialog.showPromptDialog('Name');
    dialog.closeDialog();
    await expect(cancelled).resolves.toBeNull();
  });

  it('refuses a blank or invalid prompt text and stays open', async () => {
    const answer = dialog.showPromptDialog('Name', { validate: (text) => (text.includes('/') ? 'No slashes' : '') });
    state.inputValue = '   ';
    expect(dialog.chooseDialogAction(firstAction())).toBe(false);
    expect(state).toMatchObject({ visible: true, inputError: 'This field is required' });
    state.inputValue = 'a/b';
    expect(dialog.chooseDialogAction(firstAction())).toBe(false);
    expect(state.inputError).toBe('No slashes');
    state.inputValue = 'ab';
    expect(dialog.chooseDialogAction(firstAction())).toBe(true);
    await expect(answer).resolves.toBe('ab');
  });

  it('lets an empty text through when the prompt allows it', async () => {
    const answer = dialog.showPromptDialog('Suffix', { allowEmpty: true });
    dialog.chooseDialogAction(firstAction());
    await expect(answer).resolves.toBe('');
  });

  it('keeps a second request waiting until the first is answered', async () => {
    const order: string[] = [];
    const first = dialog.showWarningDialog('First', 'one').then(() => order.push('first'));
    const second = dialog.showErrorDialog('Second', 'two').then(() => order.push('second'));
    expect(state.title).toBe('First');
    dialog.chooseDialogAction(firstAction());
    await first;
    expect(state).toMatchObject({ visible: true, title: 'Second', variant: 'danger' });
    dialog.closeDialog();
    await second;
    expect(order).toEqual(['first', 'second']);
    expect(state.visible).toBe(false);
  });

  it('stays open when an action throws', () => {
    void dialog.showOpenDialog({ title: 'T', actions: [{ label: 'Go', action: () => { throw new Error('boom'); } }] });
    expect(() => dialog.chooseDialogAction(firstAction())).toThrow('boom');
    expect(state.visible).toBe(true);
  });
});
