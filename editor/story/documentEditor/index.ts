export { isTextEditingTarget, type DocumentKeyPress } from './documentKeys';
export {
  DOCUMENT_KEYS, codeMirrorKey, commandForPress, commandMenuItems, shortcutMatches,
  type DocumentCommand, type DocumentKeyActions, type Shortcut,
} from './documentCommands';
export { registerDocumentEditor, commandTarget, type DocumentEditorRegistration } from './documentKeyRouting';
export { useDocumentEditorKeys, type DocumentEditorKeyOptions } from './useDocumentEditorKeys';
export { useDocumentSave, SAVED_STATUS_MS, type SaveStatus, type DocumentSaveOptions } from './useDocumentSave';
