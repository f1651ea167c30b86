// Closing the project, or the page, while editors hold unsaved changes: every open editor
// is asked through its handle first, and one "keep" answer keeps the project open.
import type { EditorWindowHandle } from '../windows/editorWindowHandle';

/**
 * Closes every window through its handle, editors with unsaved changes first so that
 * nothing is closed before their questions are answered. False as soon as one editor
 * stays open; windows not reached by then stay open too.
 */
export async function closeAllWindows(handles: readonly EditorWindowHandle[]): Promise<boolean> {
  const dirty = handles.filter((handle) => handle.isDirty?.() !== false);
  const clean = handles.filter((handle) => handle.isDirty?.() === false);
  for (const handle of [...dirty, ...clean]) {
    if (!(await handle.beforeClose())) return false;
  }
  return true;
}

/** True when an editor says it holds unsaved changes; what the page's unload warning tests. */
export function hasUnsavedChanges(handles: readonly EditorWindowHandle[]): boolean {
  return handles.some((handle) => handle.isDirty?.() === true);
}
