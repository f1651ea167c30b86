import type { UiMessages } from '../uiMessages';

const charactersManager: UiMessages = {
  name: 'Ainm',
  notesLabel: 'Nótaí',
  tags: 'Clibeanna',
};

export default charactersManager;
