import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Aschur',
  build: 'Tóg',
  buildSettings: 'Socruithe tógála',
  openSettings: 'Oscail na socruithe',
  buildProject: 'Tóg an tionscadal',
  building: 'Á thógáil…',
  downloadZip: 'Íoslódáil ZIP',
  done: 'Críochnaithe',
  noProjectOpen: 'Níl aon tionscadal oscailte.',
  buildFailed: 'Theip ar an tógáil.',
};

export default buildManager;
