/** One open editor or tool window: what the window shows and where it stacks. */
export interface OpenWindowEntry {
  /** A random UUID for a file editor, the path text for a text window, the tool's id for a tool window. */
  id: string;
  path: string[];
  extension: string;
  editorType: string;
  singleton: boolean;
  /** Stacking order; the highest is in front. */
  order: number;
  /** Cascade slot 0..4 in which the window first appeared. */
  openPosition: number;
}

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
