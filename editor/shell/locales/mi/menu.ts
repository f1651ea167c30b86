import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Pūtirotiro Kōnae',
  animationWindow: 'Matapihi Hākoritanga',
  stylesManager: 'Kaiwhakahaere Kāhua',
  fontManager: 'Kaiwhakahaere Momotuhi',
  variablesManager: 'Kaiwhakahaere Taurangi',
  import: 'Kawemai',
  korvelPack: 'Mōkī Korvel',
  twineFile: 'Kōnae Twine',
  renpyScript: 'Hōtuhi RenPy',
  export: 'Kaweake',
  exportProject: 'Kaweake i te Kaupapa',
  projectSettings: 'Tautuhinga Kaupapa',
  preferences: 'Manakohanga',
  build: 'Hanga',
  closeProject: 'Kati i te Kaupapa',
};

export default menu;
