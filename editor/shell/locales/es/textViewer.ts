import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'No se pudo cargar el archivo',
  enableEditing: 'Activar edición (E)',
  disableEditing: 'Desactivar edición (E)',
  saveTitle: 'Guardar cambios (Ctrl+S)',
  toggleWordWrap: 'Ajuste de línea (W)',
  toggleLineNumbers: 'Números de línea (L)',
  editorFont: 'Fuente del editor',
  defaultFont: 'Fuente predeterminada',
  readOnly: 'Solo lectura',
  editing: 'Edición',
  unsavedChanges: 'Cambios sin guardar',
  discardChanges: 'Este archivo tiene cambios sin guardar. ¿Cerrarlo y descartarlos?',
  saveFailed: 'No se pudo guardar el archivo.',
  lines: '{n} línea | {n} líneas',
  unsavedMark: 'Cambios sin guardar',
  cannotEdit: 'Este archivo no es texto UTF-8, así que se muestra en solo lectura y no se puede guardar aquí.',
  cannotEditNul: 'Este archivo contiene bytes NUL, así que se muestra en solo lectura y no se puede guardar aquí.',
  position: 'Lín. {line}, col. {column}',
  selected: '{n} seleccionados',
};

export default textViewer;
