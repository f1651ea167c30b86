import type { OpenWindowEntry } from '../../project/projectWindows';

/**
 * What an editor shown in a floating window exposes to the frame (through `defineExpose`).
 * The frame calls `save` before a preview and `beforeClose` when the window's close button,
 * Close Project or the page's unload asks to close it.
 */
export interface EditorWindowHandle {
  /** Writes unsaved changes; resolves at once when there are none. */
  save(): Promise<void>;
  /**
   * Asks about unsaved changes and, when the author agrees (or there were none), closes the
   * window through the project store. Resolves true when the window was closed.
   */
  beforeClose(): Promise<boolean>;
  /** True while the editor holds changes that are not written. */
  isDirty?(): boolean;
}

/** The property every editor component in a window receives. */
export interface EditorWindowProps {
  fileEntry: OpenWindowEntry;
}
