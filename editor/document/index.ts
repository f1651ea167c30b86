// The document kit: what every document editor is built on (keys, save, undo, kept drafts,
// reading its file, the close handle of a window that writes at once).
export { DOCUMENT_KEYS, isTextEditingTarget, type DocumentKeyActions } from './documentKeys';
export { useDocumentEditorKeys } from './useDocumentEditorKeys';
export { useDocumentSave } from './useDocumentSave';
export { useUndoHistory, type UndoHistory } from './useUndoHistory';
export { draftBaseOf, type DraftBase } from './draftBase';
export { keepsDraft } from './keptDraft';
export { readDocumentText, type DocumentReadOutcome } from './readDocumentText';
export { writtenAtOnceHandle } from './writtenAtOnceHandle';
export { useHeldDocument } from './heldDocument';
export { reconciled } from './restoreInPlace';
export { restoreInPlace } from './restoreInPlace';
export { writerFor } from './restoreInPlace';
export type { Writer } from './restoreInPlace';
export type { SnapshotCodec } from './useUndoHistory';
export { treeRevision } from './treeRevision';
export { treeSnapshots, type NodeRecord, type TreeSnapshots } from './treeSnapshots';
export { documentBeforeClose } from './documentWindow';
export { guardFileSwitch } from './documentWindow';
export { useEditRevision } from './editRevision';
export { useLoadingGuard } from './loadingGuard';
