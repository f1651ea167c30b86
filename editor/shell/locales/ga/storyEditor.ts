import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  chapter: 'Caibidil',
  saveShortcut: 'Sábháil (Ctrl+S)',
  zoomIn: 'Zúmáil isteach',
  zoomOut: 'Zúmáil amach',
  saved: 'Sábháilte',
  menu: {
    edit: 'Cuir in eagar',
    rename: 'Athainmnigh',
    duplicate: 'Dúblaigh',
    delete: 'Scrios',
  },
};

export default storyEditor;
