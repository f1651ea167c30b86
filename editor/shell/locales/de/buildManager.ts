import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Ausgabe',
  buildMode: 'Build-Modus',
  prod: 'Prod',
  dev: 'Dev',
  devHint: 'Dev überspringt Minifizierung und Asset-Verarbeitung',
  minifyOutput: 'Ausgabe minifizieren',
  build: 'Erstellen',
  buildSettings: 'Build-Einstellungen',
  openSettings: 'Einstellungen öffnen',
  buildTarget: 'Build-Ziel',
  buildProject: 'Projekt erstellen',
  building: 'Wird erstellt…',
  downloadZip: 'ZIP herunterladen',
  done: 'Fertig',
  buildLog: 'Build-Protokoll',
  noLogEntries: 'Noch keine Protokolleinträge.',
  copyLog: 'Protokoll kopieren',
  noProjectOpen: 'Kein Projekt geöffnet.',
  buildFailed: 'Erstellen fehlgeschlagen.',
};

export default buildManager;
