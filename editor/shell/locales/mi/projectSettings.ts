import type { UiMessages } from '../uiMessages';

const projectSettings: UiMessages = {
  tabs: {
    project: 'Kaupapa',
  },
  fields: {
    author: 'Kaituhi',
    versionPlaceholder: '1.0.0',
    websitePlaceholder: 'https://example.com',
  },
  splash: {
    korvel: 'Korvel',
  },
};

export default projectSettings;
