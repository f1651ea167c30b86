import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'Impossible de charger le fichier',
  enableEditing: 'Activer la modification (E)',
  disableEditing: 'Désactiver la modification (E)',
  saveTitle: 'Enregistrer les modifications (Ctrl+S)',
  toggleWordWrap: 'Retour à la ligne automatique (W)',
  toggleLineNumbers: 'Numéros de ligne (L)',
  editorFont: 'Police de l’éditeur',
  defaultFont: 'Police par défaut',
  readOnly: 'Lecture seule',
  editing: 'Modification',
  unsavedChanges: 'Modifications non enregistrées',
  discardChanges: 'Ce fichier contient des modifications non enregistrées. Le fermer et les abandonner ?',
  saveFailed: 'Le fichier n’a pas pu être enregistré.',
  lines: '{n} ligne | {n} lignes',
  unsavedMark: 'Modifications non enregistrées',
  cannotEdit: 'Ce fichier n’est pas du texte UTF-8 : il est affiché en lecture seule et ne peut pas être enregistré ici.',
  cannotEditNul: 'Ce fichier contient des octets NUL : il est affiché en lecture seule et ne peut pas être enregistré ici.',
  position: 'Ln {line}, Col {column}',
  selected: '{n} sélectionné(s)',
};

export default textViewer;
