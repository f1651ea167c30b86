import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  tabs: { language: 'Reo' },
  language: { language: 'Reo' },
  about: {
    version: 'v{v}',
    links: { bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
  },
};

export default preferences;
