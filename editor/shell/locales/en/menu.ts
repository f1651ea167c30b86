import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'File Browser',
  animationWindow: 'Animation Window',
  stylesManager: 'Styles Manager',
  fontManager: 'Font Manager',
  variablesManager: 'Variables Manager',
  import: 'Import',
  korvelPack: 'Korvel Pack',
  twineFile: 'Twine File',
  renpyScript: 'RenPy Script',
  export: 'Export',
  exportProject: 'Export Project',
  projectSettings: 'Project Settings',
  preferences: 'Preferences',
  build: 'Build',
  closeProject: 'Close Project',
};

export default menu;
