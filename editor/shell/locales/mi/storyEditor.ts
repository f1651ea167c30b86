import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  saveShortcut: 'Tiaki (Ctrl+S)',
  menu: {
    edit: 'Whakatika',
    delete: 'Muku',
  },
};

export default storyEditor;
