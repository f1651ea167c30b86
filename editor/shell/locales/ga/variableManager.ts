import type { UiMessages } from '../uiMessages';

// A noun after a numeral changes its first letter by the number (2 to 6 and 7 to 10 differ), which
// two forms cannot follow, so the form for other counts names the count as a label instead.
const variableManager: UiMessages = {
  variableCount: '{n} athróg | Athróga: {n}',
  addVariable: 'Cuir athróg leis',
  editVariable: 'Cuir an athróg in eagar',
  deleteVariable: 'Scrios an athróg',
  deleteConfirmTitle: 'Scrios an athróg',
  noVariables: 'Níl aon athróg ann fós',
  noVariablesHint: 'Cuir do chéad athróg leis chun tosú',
  variableName: 'Ainm na hathróige *',
  variableNamePlaceholder: 'm.sh. playerName',
  variableNameHint: 'Úsáid camelCase d’ainmneacha athróg',
  type: 'Cineál *',
  value: 'Luach *',
  textPlaceholder: 'Cuir téacs isteach',
  numberPlaceholder: 'Cuir uimhir isteach',
  boolTrue: 'Fíor',
  boolFalse: 'Bréagach',
  listItemPlaceholder: 'Mír',
  addItem: '+ Cuir mír leis',
  jsonPlaceholder: "{'{'} \"eochair\": \"luach\" {'}'}",
  jsonHint: 'Cuir réad JSON isteach',
  saveChanges: 'Sábháil na hathruithe',
  actions: 'Gníomhartha',
  notSavedTitle: 'Níor sábháladh an athróg',
};

export default variableManager;
