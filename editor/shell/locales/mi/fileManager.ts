import type { UiMessages } from '../uiMessages';

const fileManager: UiMessages = {
  sort: {
    name: 'Ingoa',
  },
  typeFile: 'Kōnae',
  columns: {
    name: 'Ingoa',
  },
  ctx: {
    open: 'Whakatuwhera',
    delete: 'Muku',
    create: 'Waihanga',
    import: 'Kawemai',
  },
  pack: {
    name: 'Ingoa',
    author: 'Kaituhi',
  },
};

export default fileManager;
