import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} variable | {n} variables',
  addVariable: 'Add Variable',
  editVariable: 'Edit Variable',
  deleteVariable: 'Delete Variable',
  deleteConfirmTitle: 'Delete Variable',
  noVariables: 'No Variables Yet',
  noVariablesHint: 'Add your first variable to get started',
  variableName: 'Variable Name *',
  variableNamePlaceholder: 'e.g. playerName',
  variableNameHint: 'Use camelCase for variable names',
  type: 'Type *',
  value: 'Value *',
  textPlaceholder: 'Enter text',
  numberPlaceholder: 'Enter a number',
  boolTrue: 'True',
  boolFalse: 'False',
  listItemPlaceholder: 'Item',
  addItem: '+ Add Item',
  jsonPlaceholder: "{'{'} \"key\": \"value\" {'}'}",
  jsonHint: 'Enter a JSON object',
  saveChanges: 'Save Changes',
  actions: 'Actions',
  notSavedTitle: 'Variable Not Saved',
};

export default variableManager;
