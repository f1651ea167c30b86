import type { UiMessages } from '../uiMessages';

const projectHub: UiMessages = {
  preferences: 'Sainroghanna',
  tabs: {
    templates: 'Teimpléid',
    projects: 'Mo Thionscadail',
  },
  import: 'Iompórtáil',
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
  },
  projects: {
    createProject: 'Cruthaigh tionscadal',
  },
  menu: {
    edit: 'Cuir in eagar',
    export: 'Easpórtáil',
    rename: 'Athainmnigh',
    delete: 'Scrios',
  },
  newDialog: {
    title: 'Tionscadal nua',
    descriptionLabel: 'Cur síos',
    create: 'Cruthaigh tionscadal',
  },
  renameDialog: {
    confirm: 'Athainmnigh',
  },
  deleteDialog: {
    confirm: 'Scrios',
  },
};

export default projectHub;
