import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Suiteáilte',
  tabDownload: 'Íoslódáil clónna',
  previewLabel: 'Réamhamharc',
  noFonts: 'Níl aon chló suiteáilte',
  noFontsHint: 'Íoslódáil iad ón gcluaisín Íoslódáil clónna, nó cóipeáil comhaid chló isteach in',
  searchPlaceholder: 'Cuardaigh clónna…',
  filterAll: 'Gach ceann',
  filterSansSerif: 'Sans-searif',
  filterSerif: 'Searif',
  filterDisplay: 'Taispeáint',
  filterHandwriting: 'Lámhscríbhneoireacht',
  filterMonospace: 'Aonspás',
  downloading: 'Á íoslódáil…',
  installedTag: '✓ Suiteáilte',
  download: 'Íoslódáil',
  noFontsMatch: 'Níl aon chló ag teacht le "{query}"',
  category: 'Catagóir',
};

export default fontsManager;
