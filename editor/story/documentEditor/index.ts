export { DOCUMENT_KEYS, isTextEditingTarget, type DocumentKeyActions } from './documentKeys';
export { registerDocumentEditor, commandTarget, type DocumentEditorRegistration } from './documentKeyRouting';
export { useDocumentEditorKeys, type DocumentEditorKeyOptions } from './useDocumentEditorKeys';
export { useDocumentSave, SAVED_STATUS_MS, type SaveStatus, type DocumentSaveOptions } from './useDocumentSave';
