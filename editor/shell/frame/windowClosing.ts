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

export interface FrameClosing {
  /** Close Project: every editor agrees, then the project is unloaded. */
  closeProject(): Promise<void>;
  /** The desktop window's close, held by the unload warning: every editor agrees, then the window goes. */
  closeWindow(): Promise<void>;
  /** True while the page's unload must be held: unsaved edits and no agreement yet. */
  holdsUnload(): boolean;
}

/**
 * The frame's close routine, one for Close Project and for the desktop window. A request that
 * comes while the editors are still answering an earlier one is not asked again, and not lost
 * either: the answers given count for it, so once every editor has agreed a window's close
 * takes the window, whichever request asked first.
 */
export function frameClosing(
  handles: () => readonly EditorWindowHandle[],
  unloadProject: () => Promise<void>,
  closeHostWindow: () => Promise<void>,
): FrameClosing {
  let closing = false;
  // The window's close was asked for since the editors began answering.
  let windowAsked = false;
  // Set once the editors have agreed, so the window's second close passes the warning.
  let leaving = false;

  async function leave(): Promise<void> {
    leaving = true;
    try {
      await closeHostWindow();
    } catch (error) {
      leaving = false;
      console.error('projectEditor: the window did not close:', error);
    }
  }

  async function closeEditorsThen(then: () => Promise<void>): Promise<void> {
    if (closing) return;
    closing = true;
    try {
      if (await closeAllWindows(handles())) await (windowAsked ? leave() : then());
    } finally {
      closing = false;
      windowAsked = false;
    }
  }

  return {
    closeProject: () => closeEditorsThen(unloadProject),
    closeWindow: () => {
      windowAsked = true;
      return closeEditorsThen(leave);
    },
    holdsUnload: () => !leaving && hasUnsavedChanges(handles()),
  };
}
