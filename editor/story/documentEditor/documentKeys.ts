// Which document command a key press asks for, and whether it comes from a place where
// the key belongs to the text being typed.

export type DocumentCommand = 'save' | 'undo' | 'redo';

export interface DocumentKeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

/** Ctrl or Cmd with S saves, with Z undoes, with Shift and Z redoes. */
export function documentCommandOf(press: DocumentKeyPress): DocumentCommand | null {
  if (!(press.ctrlKey || press.metaKey) || press.altKey) return null;
  const key = press.key.toLowerCase();
  if (key === 's') return 'save';
  if (key === 'z') return press.shiftKey ? 'redo' : 'undo';
  return null;
}

// Inputs of these types take no typed text, so they keep no undo of their own.
const NON_TEXT_INPUTS = new Set(['button', 'checkbox', 'color', 'file', 'image', 'radio', 'range', 'reset', 'submit']);

/** True for text inputs, text areas and editable content, which keep their own undo. */
export function isTextEditingTarget(target: EventTarget | null): boolean {
  if (!target || typeof (target as Element).closest !== 'function') return false;
  const element = target as HTMLElement;
  if (element.tagName === 'TEXTAREA') return true;
  if (element.tagName === 'INPUT') return !NON_TEXT_INPUTS.has((element as HTMLInputElement).type);
  return element.isContentEditable || element.closest('[contenteditable]:not([contenteditable="false"])') !== null;
}
