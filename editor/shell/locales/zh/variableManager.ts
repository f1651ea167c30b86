import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} 个变量 | {n} 个变量',
  addVariable: '添加变量',
  editVariable: '编辑变量',
  deleteVariable: '删除变量',
  deleteConfirmTitle: '删除变量',
  noVariables: '还没有变量',
  noVariablesHint: '添加你的第一个变量以开始',
  variableName: '变量名称 *',
  variableNamePlaceholder: '例如 playerName',
  variableNameHint: '变量名称请使用 camelCase',
  type: '类型 *',
  value: '值 *',
  textPlaceholder: '输入文本',
  numberPlaceholder: '输入数字',
  boolTrue: '真',
  boolFalse: '假',
  listItemPlaceholder: '项',
  addItem: '+ 添加项',
  jsonPlaceholder: "{'{'} \"key\": \"value\" {'}'}",
  jsonHint: '输入一个 JSON 对象',
  saveChanges: '保存更改',
  actions: '操作',
  notSavedTitle: '变量未保存',
};

export default variableManager;
