import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'ファイルを読み込めませんでした',
  enableEditing: '編集を有効にする (E)',
  disableEditing: '編集を無効にする (E)',
  saveTitle: '変更を保存 (Ctrl+S)',
  toggleWordWrap: '折り返しの切り替え (W)',
  toggleLineNumbers: '行番号の切り替え (L)',
  editorFont: 'エディターのフォント',
  defaultFont: 'デフォルトのフォント',
  readOnly: '読み取り専用',
  editing: '編集中',
  unsavedChanges: '未保存の変更',
  discardChanges: 'このファイルには保存されていない変更があります。閉じて変更を破棄しますか?',
  saveFailed: 'ファイルを保存できませんでした。',
  lines: '{n} 行 | {n} 行',
  unsavedMark: '未保存の変更',
  cannotEdit: 'このファイルは UTF-8 テキストではないため、読み取り専用で表示され、ここでは保存できません。',
  cannotEditNul: 'このファイルには NUL バイトが含まれるため、読み取り専用で表示され、ここでは保存できません。',
  position: '{line} 行, {column} 列',
  selected: '{n} 個選択',
};

export default textViewer;
