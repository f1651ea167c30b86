// The document kit: what every document editor is built on (keys, save, undo, kept drafts,
// reading its file, the close handle of a window that writes at once).
export { DOCUMENT_KEYS, isTextEditingTarget, type DocumentKeyActions } from './documentKeys';
export { registerDocumentEditor, commandTarget, type DocumentEditorRegistration } from './documentKeyRouting';
export { useDocumentEditorKeys, type DocumentEditorKeyOptions } from './useDocumentEditorKeys';
export { useDocumentSave, SAVED_STATUS_MS, type SaveStatus, type DocumentSaveOptions } from './useDocumentSave';
export { useUndoHistory, type UndoHistory } from './useUndoHistory';
export { draftBaseOf, type DraftBase } from './draftBase';
export { keepsDraft } from './keptDraft';
export { readDocumentText, type DocumentReadOutcome } from './readDocumentText';
export { writtenAtOnceHandle } from './writtenAtOnceHandle';
