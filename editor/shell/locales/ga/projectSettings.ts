import type { UiMessages } from '../uiMessages';

const projectSettings: UiMessages = {
  title: 'Socruithe an tionscadail',
  tabs: {
    project: 'Tionscadal',
    story: 'Scéal',
  },
  sections: {
    window: 'Fuinneog',
    scene: 'Radharc',
  },
  fields: {
    author: 'Údar',
    version: 'Leagan',
    versionPlaceholder: '1.0.0',
    description: 'Cur síos',
    website: 'Suíomh gréasáin',
    websitePlaceholder: 'https://example.com',
    tags: 'Clibeanna',
    width: 'Leithead',
    height: 'Airde',
  },
  splash: {
    korvel: 'Korvel',
  },
};

export default projectSettings;
