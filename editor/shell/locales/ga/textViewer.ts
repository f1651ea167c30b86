import type { UiMessages } from '../uiMessages';

// A noun after a numeral changes its first letter by the number (2 to 6 and 7 to 10 differ), which
// two forms cannot follow, so the form for other counts names the count as a label instead.
const textViewer: UiMessages = {
  failedToLoad: 'Theip ar lódáil an chomhaid',
  enableEditing: 'Cumasaigh an eagarthóireacht (E)',
  disableEditing: 'Díchumasaigh an eagarthóireacht (E)',
  saveTitle: 'Sábháil na hathruithe (Ctrl+S)',
  toggleWordWrap: 'Timfhilleadh focal ar siúl/as (W)',
  toggleLineNumbers: 'Uimhreacha líne ar siúl/as (L)',
  editorFont: 'Cló an eagarthóra',
  defaultFont: 'Cló réamhshocraithe',
  readOnly: 'Inléite amháin',
  editing: 'Á chur in eagar',
  unsavedChanges: 'Athruithe gan sábháil',
  discardChanges: 'Tá athruithe gan sábháil sa chomhad seo. Dún é agus caith na hathruithe i leataobh?',
  saveFailed: 'Níorbh fhéidir an comhad a shábháil.',
  lines: '{n} líne | Línte: {n}',
  unsavedMark: 'Athruithe gan sábháil',
  cannotEdit: 'Ní téacs UTF-8 atá sa chomhad seo, mar sin taispeántar é mar inléite amháin agus ní féidir é a shábháil anseo.',
  cannotEditNul: 'Tá bearta NUL sa chomhad seo, mar sin taispeántar é mar inléite amháin agus ní féidir é a shábháil anseo.',
  position: 'Líne {line}, Colún {column}',
  selected: '{n} roghnaithe',
};

export default textViewer;
