import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Dateibrowser',
  animationWindow: 'Animationsfenster',
  stylesManager: 'Stilverwaltung',
  fontManager: 'Schriftverwaltung',
  variablesManager: 'Variablenverwaltung',
  import: 'Importieren',
  korvelPack: 'Korvel-Paket',
  twineFile: 'Twine-Datei',
  renpyScript: 'RenPy-Skript',
  export: 'Exportieren',
  exportProject: 'Projekt exportieren',
  projectSettings: 'Projekteinstellungen',
  preferences: 'Einstellungen',
  build: 'Erstellen',
  closeProject: 'Projekt schließen',
};

export default menu;
