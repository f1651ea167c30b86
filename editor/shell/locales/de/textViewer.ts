import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'Datei konnte nicht geladen werden',
  enableEditing: 'Bearbeiten aktivieren (E)',
  disableEditing: 'Bearbeiten deaktivieren (E)',
  saveTitle: 'Änderungen speichern (Strg+S)',
  toggleWordWrap: 'Zeilenumbruch umschalten (W)',
  toggleLineNumbers: 'Zeilennummern umschalten (L)',
  editorFont: 'Editorschrift',
  defaultFont: 'Standardschrift',
  readOnly: 'Schreibgeschützt',
  editing: 'Bearbeitung',
  unsavedChanges: 'Ungespeicherte Änderungen',
  discardChanges: 'Diese Datei hat ungespeicherte Änderungen. Schließen und die Änderungen verwerfen?',
  saveFailed: 'Die Datei konnte nicht gespeichert werden.',
  lines: '{n} Zeile | {n} Zeilen',
  unsavedMark: 'Ungespeicherte Änderungen',
  cannotEdit: 'Diese Datei ist kein UTF-8-Text; sie wird schreibgeschützt angezeigt und kann hier nicht gespeichert werden.',
  cannotEditNul: 'Diese Datei enthält NUL-Bytes; sie wird schreibgeschützt angezeigt und kann hier nicht gespeichert werden.',
  position: 'Z. {line}, Sp. {column}',
  selected: '{n} ausgewählt',
};

export default textViewer;
