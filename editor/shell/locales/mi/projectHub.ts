import type { UiMessages } from '../uiMessages';

const projectHub: UiMessages = {
  side: {
    discord: 'Discord',
    bluesky: 'Bluesky',
    itch: 'itch.io',
    youtube: 'YouTube',
  },
  menu: {
    edit: 'Whakatika',
    export: 'Kaweake',
    delete: 'Muku',
  },
  renameDialog: {
    confirm: 'Whakaingoa anō',
  },
  deleteDialog: {
    confirm: 'Muku',
  },
};

export default projectHub;
