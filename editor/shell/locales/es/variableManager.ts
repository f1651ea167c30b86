import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} variable | {n} variables',
  addVariable: 'Añadir variable',
  editVariable: 'Editar variable',
  deleteVariable: 'Eliminar variable',
  deleteConfirmTitle: 'Eliminar variable',
  noVariables: 'Aún no hay variables',
  noVariablesHint: 'Añade tu primera variable para empezar',
  variableName: 'Nombre de la variable *',
  variableNamePlaceholder: 'p. ej. playerName',
  variableNameHint: 'Usa camelCase para los nombres de variables',
  type: 'Tipo *',
  value: 'Valor *',
  textPlaceholder: 'Escribe un texto',
  numberPlaceholder: 'Escribe un número',
  boolTrue: 'Verdadero',
  boolFalse: 'Falso',
  listItemPlaceholder: 'Elemento',
  addItem: '+ Añadir elemento',
  jsonPlaceholder: "{'{'} \"clave\": \"valor\" {'}'}",
  jsonHint: 'Escribe un objeto JSON',
  saveChanges: 'Guardar cambios',
  actions: 'Acciones',
  notSavedTitle: 'Variable no guardada',
};

export default variableManager;
