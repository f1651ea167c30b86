import type { UiMessages } from '../uiMessages';

const fileManager: UiMessages = {
  folders: 'Fillteáin',
  sort: {
    name: 'Ainm',
    type: 'Cineál',
    size: 'Méid',
  },
  newFolder: 'Fillteán nua',
  emptyFolder: 'Tá an fillteán seo folamh',
  typeFile: 'Comhad',
  typeFolder: 'Fillteán',
  columns: {
    name: 'Ainm',
    type: 'Cineál',
    size: 'Méid',
  },
  ctx: {
    open: 'Oscail',
    rename: 'Athainmnigh',
    download: 'Íoslódáil',
    delete: 'Scrios',
    create: 'Cruthaigh',
    folder: 'Fillteán',
    import: 'Iompórtáil',
  },
  dialog: {
    renameTitle: 'Athainmnigh',
    newFolderTitle: 'Fillteán nua',
    folderNamePlaceholder: 'Ainm an fhillteáin',
    newFolderInitial: 'Fillteán nua',
    fileNamePlaceholder: 'Ainm an chomhaid',
    deleteFolderTitle: 'Scrios an fillteán',
    deleteFileTitle: 'Scrios an comhad',
  },
  pack: {
    name: 'Ainm',
    author: 'Údar',
    license: 'Ceadúnas',
    description: 'Cur síos',
    website: 'Suíomh gréasáin',
    tags: 'Clibeanna',
  },
};

export default fileManager;
