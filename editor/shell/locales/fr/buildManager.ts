import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Sortie',
  buildMode: 'Mode de compilation',
  prod: 'Prod',
  dev: 'Dév',
  devHint: 'Le mode Dév ignore la minification et le traitement des ressources',
  minifyOutput: 'Minifier la sortie',
  build: 'Compiler',
  buildSettings: 'Paramètres de compilation',
  openSettings: 'Ouvrir les paramètres',
  buildTarget: 'Cible de compilation',
  buildProject: 'Compiler le projet',
  building: 'Compilation…',
  downloadZip: 'Télécharger le ZIP',
  done: 'Terminé',
  buildLog: 'Journal de compilation',
  noLogEntries: 'Aucune entrée pour l’instant.',
  copyLog: 'Copier le journal',
  noProjectOpen: 'Aucun projet ouvert.',
  buildFailed: 'La compilation a échoué.',
};

export default buildManager;
