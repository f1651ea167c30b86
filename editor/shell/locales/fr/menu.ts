import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Explorateur de fichiers',
  animationWindow: 'Fenêtre d’animation',
  stylesManager: 'Gestionnaire de styles',
  fontManager: 'Gestionnaire de polices',
  variablesManager: 'Gestionnaire de variables',
  import: 'Importer',
  korvelPack: 'Pack Korvel',
  twineFile: 'Fichier Twine',
  renpyScript: 'Script RenPy',
  export: 'Exporter',
  exportProject: 'Exporter le projet',
  projectSettings: 'Paramètres du projet',
  preferences: 'Préférences',
  build: 'Compiler',
  closeProject: 'Fermer le projet',
};

export default menu;
