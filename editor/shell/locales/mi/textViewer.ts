import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'I rahua te uta i te kōnae',
  enableEditing: 'Whakahohe i te whakatika (E)',
  disableEditing: 'Whakaweto i te whakatika (E)',
  saveTitle: 'Tiaki i ngā panonitanga (Ctrl+S)',
  toggleWordWrap: 'Takahuri i te tākai kupu (W)',
  toggleLineNumbers: 'Takahuri i ngā tau rārangi (L)',
  editorFont: 'Momotuhi o te ētita',
  defaultFont: 'Momotuhi taunoa',
  readOnly: 'Pānui anake',
  editing: 'E whakatika ana',
  unsavedChanges: 'Ngā panonitanga kāore anō kia tiakina',
  discardChanges: 'He panonitanga kāore anō kia tiakina kei tēnei kōnae. Me kati, ka whakarere ai i aua panonitanga?',
  saveFailed: 'Kāore i taea te tiaki i te kōnae.',
  lines: '{n} rārangi | {n} rārangi',
  unsavedMark: 'Ngā panonitanga kāore anō kia tiakina',
  cannotEdit: 'Ehara tēnei kōnae i te kuputuhi UTF-8, nā reira ka whakaaturia hei pānui anake, ā, kāore e taea te tiaki i konei.',
  cannotEditNul: 'Kei tēnei kōnae ētahi paita NUL, nā reira ka whakaaturia hei pānui anake, ā, kāore e taea te tiaki i konei.',
  position: 'Rārangi {line}, Tīwae {column}',
  selected: '{n} kua tīpakohia',
};

export default textViewer;
