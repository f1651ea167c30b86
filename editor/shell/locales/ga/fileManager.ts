import type { UiMessages } from '../uiMessages';

const fileManager: UiMessages = {
  folders: 'Fillteáin',
  filterPlaceholder: 'Scag comhaid…',
  sortBy: 'Sórtáil de réir',
  sort: {
    name: 'Ainm',
    type: 'Cineál',
    modified: 'Athraithe',
    size: 'Méid',
  },
  newFolder: 'Fillteán nua',
  uploadFiles: 'Uaslódáil comhaid',
  emptyFolder: 'Tá an fillteán seo folamh',
  typeFile: 'Comhad',
  typeFolder: 'Fillteán',
  columns: {
    name: 'Ainm',
    type: 'Cineál',
    size: 'Méid',
    modified: 'Athraithe',
  },
  time: {
    justNow: 'Díreach anois',
  },
  ctx: {
    open: 'Oscail',
    duplicate: 'Dúblaigh',
    rename: 'Athainmnigh',
    download: 'Íoslódáil',
    delete: 'Scrios',
    openLocation: 'Oscail an suíomh',
    uploadFiles: 'Uaslódáil comhaid',
    create: 'Cruthaigh',
    showHiddenFiles: 'Taispeáin comhaid fholaithe',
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
  storyImport: {
    failedTitle: 'Theip ar an iompórtáil',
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
