import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} variable | {n} variables',
  addVariable: 'Ajouter une variable',
  editVariable: 'Modifier la variable',
  deleteVariable: 'Supprimer la variable',
  deleteConfirmTitle: 'Supprimer la variable',
  noVariables: 'Aucune variable pour l’instant',
  noVariablesHint: 'Ajoutez votre première variable pour commencer',
  variableName: 'Nom de la variable *',
  variableNamePlaceholder: 'ex. playerName',
  variableNameHint: 'Utilisez le camelCase pour les noms de variables',
  type: 'Type *',
  value: 'Valeur *',
  textPlaceholder: 'Saisissez un texte',
  numberPlaceholder: 'Saisissez un nombre',
  boolTrue: 'Vrai',
  boolFalse: 'Faux',
  listItemPlaceholder: 'Élément',
  addItem: '+ Ajouter un élément',
  jsonPlaceholder: "{'{'} \"clé\": \"valeur\" {'}'}",
  jsonHint: 'Saisissez un objet JSON',
  saveChanges: 'Enregistrer les modifications',
  actions: 'Actions',
  notSavedTitle: 'Variable non enregistrée',
};

export default variableManager;
