export { DOCUMENT_KEYS, isTextEditingTarget, type DocumentKeyActions } from './documentKeys';
export { useDocumentEditorKeys } from './useDocumentEditorKeys';
export { useDocumentSave } from './useDocumentSave';
