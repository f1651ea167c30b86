import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} Variable | {n} Variablen',
  addVariable: 'Variable hinzufügen',
  editVariable: 'Variable bearbeiten',
  deleteVariable: 'Variable löschen',
  deleteConfirmTitle: 'Variable löschen',
  noVariables: 'Noch keine Variablen',
  noVariablesHint: 'Füge deine erste Variable hinzu, um loszulegen',
  variableName: 'Variablenname *',
  variableNamePlaceholder: 'z. B. playerName',
  variableNameHint: 'Verwende camelCase für Variablennamen',
  type: 'Typ *',
  value: 'Wert *',
  textPlaceholder: 'Text eingeben',
  numberPlaceholder: 'Zahl eingeben',
  boolTrue: 'Wahr',
  boolFalse: 'Falsch',
  listItemPlaceholder: 'Eintrag',
  addItem: '+ Eintrag hinzufügen',
  jsonPlaceholder: "{'{'} \"schlüssel\": \"wert\" {'}'}",
  jsonHint: 'Ein JSON-Objekt eingeben',
  saveChanges: 'Änderungen speichern',
  actions: 'Aktionen',
  notSavedTitle: 'Variable nicht gespeichert',
};

export default variableManager;
