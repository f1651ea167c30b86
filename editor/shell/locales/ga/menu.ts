import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Brabhsálaí comhad',
  animationWindow: 'Fuinneog bheochana',
  stylesManager: 'Bainisteoir stíleanna',
  fontManager: 'Bainisteoir clónna',
  variablesManager: 'Bainisteoir athróg',
  import: 'Iompórtáil',
  korvelPack: 'Pacáiste Korvel',
  twineFile: 'Comhad Twine',
  renpyScript: 'Script RenPy',
  export: 'Easpórtáil',
  exportProject: 'Easpórtáil an tionscadal',
  projectSettings: 'Socruithe an tionscadail',
  preferences: 'Sainroghanna',
  build: 'Tóg',
  closeProject: 'Dún an tionscadal',
};

export default menu;
