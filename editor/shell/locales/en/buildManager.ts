import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Output',
  buildMode: 'Build Mode',
  prod: 'Prod',
  dev: 'Dev',
  devHint: 'Dev skips minification and asset processing',
  minifyOutput: 'Minify Output',
  build: 'Build',
  buildSettings: 'Build Settings',
  openSettings: 'Open Settings',
  buildTarget: 'Build Target',
  buildProject: 'Build Project',
  building: 'Building…',
  downloadZip: 'Download ZIP',
  done: 'Done',
  buildLog: 'Build Log',
  noLogEntries: 'No log entries yet.',
  copyLog: 'Copy log',
  noProjectOpen: 'No project open.',
  buildFailed: 'Build failed.',
};

export default buildManager;
