// The window in which the open node's text is written, beside the chapter's own window. Its
// text is the chapter's, so the chapter's keys (its save above all) work from it too.
export const NODE_EDITOR_WINDOW_ID = 'storyNode';

/** The node editor's window while it is shown; null otherwise. */
export function nodeEditorWindow(): Element | null {
  return document.querySelector(`[data-window-id="${NODE_EDITOR_WINDOW_ID}"]`);
}
