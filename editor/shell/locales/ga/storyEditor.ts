import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  chapter: 'Caibidil',
  saveShortcut: 'Sábháil (Ctrl+S)',
  saved: 'Sábháilte',
  menu: {
    edit: 'Cuir in eagar',
    rename: 'Athainmnigh',
    delete: 'Scrios',
  },
};

export default storyEditor;
