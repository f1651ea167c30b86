import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Aschur',
  buildMode: 'Mód tógála',
  prod: 'Táirgeadh',
  dev: 'Forbairt',
  devHint: 'Ní dhéanann Forbairt mionú ná próiseáil sócmhainní',
  minifyOutput: 'Mionaigh an t-aschur',
  build: 'Tóg',
  buildSettings: 'Socruithe tógála',
  openSettings: 'Oscail na socruithe',
  buildTarget: 'Sprioc tógála',
  buildProject: 'Tóg an tionscadal',
  building: 'Á thógáil…',
  downloadZip: 'Íoslódáil ZIP',
  done: 'Críochnaithe',
  buildLog: 'Loga tógála',
  noLogEntries: 'Níl aon iontráil sa loga fós.',
  copyLog: 'Cóipeáil an loga',
  noProjectOpen: 'Níl aon tionscadal oscailte.',
  buildFailed: 'Theip ar an tógáil.',
};

export default buildManager;
