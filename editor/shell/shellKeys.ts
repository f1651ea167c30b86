// The keys of the shell's own pieces: an open context menu or dropdown, the dialog's text
// field and a swatch button. Rows of the one command table shape, matched by its key matcher.
import type { Command } from './commandTable';

export interface CloseActions {
  close(): void;
}

/** Escape closes an open menu, dropdown or dialog, from a field in it too; the press goes on. */
export const CLOSE_KEYS: readonly Command<CloseActions>[] = [
  { id: 'close', keys: [{ key: 'Escape', mod: 'either' }], keysInText: true, keepsDefault: true, run: (a) => a.close() },
];

export interface DialogFieldActions {
  /** Chooses the dialog's first button. */
  confirm(): void;
  cancel(): void;
}

export const DIALOG_FIELD_KEYS: readonly Command<DialogFieldActions>[] = [
  { id: 'confirmDialog', keys: [{ key: 'Enter', mod: 'either' }], keysInText: true, run: (a) => a.confirm() },
  { id: 'cancelDialog', keys: [{ key: 'Escape', mod: 'either' }], keysInText: true, run: (a) => a.cancel() },
];

export interface SwatchActions {
  toggle(): void;
}

/** Enter or Space on a focused swatch opens or closes its picker, as a click does. */
export const SWATCH_KEYS: readonly Command<SwatchActions>[] = [
  { id: 'togglePicker', keys: [{ key: 'Enter', mod: 'either' }, { key: ' ', mod: 'either' }], run: (a) => a.toggle() },
];
