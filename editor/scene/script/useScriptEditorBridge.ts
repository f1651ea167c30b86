// One slot for the open scene script editor, so the inspector and the animation window can
// add a handler stub to the text that the author is looking at.

export interface ScriptEditorHandle {
  /** Appends the text after a blank line; false when no editor exists. */
  insertAtEnd(text: string): boolean;
}

let registered: ScriptEditorHandle | null = null;

export function useScriptEditorBridge() {
  return {
    register(handle: ScriptEditorHandle | null): void {
      registered = handle;
    },
    insertAtEnd(text: string): boolean {
      return registered?.insertAtEnd(text) ?? false;
    },
  };
}
