import type { UiMessages } from '../uiMessages';

const projectHub: UiMessages = {
  preferences: 'Sainroghanna',
  tabs: {
    templates: 'Teimpléid',
    projects: 'Mo Thionscadail',
  },
  import: 'Iompórtáil',
  importTitle: 'Iompórtáil tionscadal',
  openFolder: 'Oscail fillteán',
  newProject: 'Tionscadal nua',
  side: {
    version: 'leagan {v}',
    discord: 'Discord',
    bluesky: 'Bluesky',
    itch: 'itch.io',
    youtube: 'YouTube',
  },
  templatesTab: {
    heading: 'Teimpléid',
    soon: 'Go luath',
  },
  templates: {
    blank: { name: 'Tionscadal bán' },
  },
  projects: {
    search: 'Cuardaigh tionscadail…',
    loading: 'Tionscadail á lódáil…',
    emptyTitle: 'Níl aon tionscadal ann fós',
    createProject: 'Cruthaigh tionscadal',
    moreOptions: 'Tuilleadh roghanna',
    gridView: 'Greille',
    listView: 'Liosta',
  },
  menu: {
    edit: 'Cuir in eagar',
    refresh: 'Athnuaigh',
    export: 'Easpórtáil',
    rename: 'Athainmnigh',
    delete: 'Scrios',
    remove: 'Bain',
  },
  newDialog: {
    title: 'Tionscadal nua',
    nameLabel: 'Ainm an tionscadail *',
    descriptionLabel: 'Cur síos',
    thisDevice: 'An gléas seo',
    browserStorage: 'Stóras an bhrabhsálaí',
    create: 'Cruthaigh tionscadal',
  },
  renameDialog: {
    title: 'Athainmnigh an tionscadal',
    nameLabel: 'Ainm nua *',
    confirm: 'Athainmnigh',
  },
  deleteDialog: {
    title: 'Scrios an tionscadal',
    confirm: 'Scrios',
    removeConfirm: 'Bain',
  },
  time: {
    justNow: 'Díreach anois',
  },
};

export default projectHub;
