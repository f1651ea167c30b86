// The keys every document editor shares, and whether a press comes from a place where the
// key belongs to the text being typed.
import type { Command } from '../shell/commandTable';

/** What the keys every document editor shares act on. */
export interface DocumentKeyActions {
  save?(): unknown;
  undo?(): unknown;
  redo?(): unknown;
}

/**
 * Ctrl or Cmd with S saves (from text fields too), with Z undoes, with Shift and Z redoes.
 * With Alt held they are not these keys.
 */
export const DOCUMENT_KEYS: readonly Command<DocumentKeyActions>[] = [
  { id: 'save', keys: [{ key: 's', mod: true, alt: false }], keysInText: true, run: (a) => a.save?.() },
  { id: 'undo', keys: [{ key: 'z', mod: true, shift: false, alt: false }], run: (a) => a.undo?.() },
  { id: 'redo', keys: [{ key: 'z', mod: true, shift: true, alt: false }], run: (a) => a.redo?.() },
];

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
