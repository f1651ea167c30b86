import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} 個の変数 | {n} 個の変数',
  addVariable: '変数を追加',
  editVariable: '変数を編集',
  deleteVariable: '変数を削除',
  deleteConfirmTitle: '変数を削除',
  noVariables: '変数はまだありません',
  noVariablesHint: '最初の変数を追加して始めましょう',
  variableName: '変数名 *',
  variableNamePlaceholder: '例: playerName',
  variableNameHint: '変数名には camelCase を使ってください',
  type: '型 *',
  value: '値 *',
  textPlaceholder: 'テキストを入力',
  numberPlaceholder: '数値を入力',
  boolTrue: '真',
  boolFalse: '偽',
  listItemPlaceholder: '項目',
  addItem: '+ 項目を追加',
  jsonPlaceholder: "{'{'} \"key\": \"value\" {'}'}",
  jsonHint: 'JSON オブジェクトを入力',
  saveChanges: '変更を保存',
  actions: '操作',
  notSavedTitle: '変数を保存できませんでした',
};

export default variableManager;
