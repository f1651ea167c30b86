import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'Failed to load file',
  enableEditing: 'Enable editing (E)',
  disableEditing: 'Disable editing (E)',
  saveTitle: 'Save changes (Ctrl+S)',
  toggleWordWrap: 'Toggle word wrap (W)',
  toggleLineNumbers: 'Toggle line numbers (L)',
  editorFont: 'Editor font',
  defaultFont: 'Default font',
  readOnly: 'Read-only',
  editing: 'Editing',
  unsavedChanges: 'Unsaved changes',
  discardChanges: 'This file has changes that are not saved. Close it and discard them?',
  saveFailed: 'The file could not be saved.',
  lines: '{n} line | {n} lines',
  unsavedMark: 'Unsaved changes',
  cannotEdit: 'This file is not UTF-8 text, so it is shown read-only and cannot be saved here.',
  cannotEditNul: 'This file holds NUL bytes, so it is shown read-only and cannot be saved here.',
  position: 'Ln {line}, Col {column}',
  selected: '{n} selected',
};

export default textViewer;
