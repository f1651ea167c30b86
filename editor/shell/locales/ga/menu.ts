import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Brabhsálaí comhad',
  import: 'Iompórtáil',
  korvelPack: 'Pacáiste Korvel',
  twineFile: 'Comhad Twine',
  export: 'Easpórtáil',
  exportProject: 'Easpórtáil an tionscadal',
  projectSettings: 'Socruithe an tionscadail',
  preferences: 'Sainroghanna',
  build: 'Tóg',
  closeProject: 'Dún an tionscadal',
};

export default menu;
