import { describe, expect, it } from 'vitest';
import { settingsStorage } from './settingsStorage';
import { useDialog } from './useDialog';

// Other editors' unit tests run without a DOM and import the shell's services.
describe('shell services without a page', () => {
  it('keep settings in memory and answer dialogs', async () => {
    expect(settingsStorage.get('hub_viewMode', 'grid')).toBe('grid');
    settingsStorage.set('hub_viewMode', 'list');
    expect(settingsStorage.get('hub_viewMode', 'grid')).toBe('list');
    const dialog = useDialog();
    const answer = dialog.showConfirmDialog('Sure?', '');
    dialog.closeDialog();
    await expect(answer).resolves.toBe(false);
  });
});
