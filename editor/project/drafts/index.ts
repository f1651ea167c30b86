// Unsaved drafts of an open document and the question whether kept edits come back.
export { draftBaseOf } from './draftBase';
export type { DraftBase } from './draftBase';
export { keepsDraft } from './keptDraft';
