// The keys of the shell's own pieces: an open context menu or dropdown and its entries, the
// dialog's text field and a swatch button. Rows of the one command table shape, matched by its key matcher.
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

export interface MenuKeyActions {
  /** One flag per entry of the list that holds the focus, in order: false for an entry the keys pass over. */
  reachable: readonly boolean[];
  /** The index of the entry that holds the focus; -1 when none does. */
  current: number;
  focus(index: number): void;
  /** Chooses the entry, or opens its submenu when it has one. */
  choose(index: number): void;
  /** Opens the entry's submenu, when it has one. */
  openSubmenu(index: number): void;
  /** From a submenu, goes back to its parent entry. */
  back(): void;
  close(): void;
}

/** The next entry the keys reach from `from` going by `step` (1 or -1), round the ends; -1 when none. */
export function reachedEntry(reachable: readonly boolean[], from: number, step: 1 | -1): number {
  const count = reachable.length;
  for (let moved = 1; moved <= count; moved++) {
    const index = (((from + step * moved) % count) + count) % count;
    if (reachable[index]) return index;
  }
  return -1;
}

const focusReached = (a: MenuKeyActions, from: number, step: 1 | -1) => {
  const index = reachedEntry(a.reachable, from, step);
  if (index >= 0) a.focus(index);
};

/**
 * A menu's keys, as in a desktop menu: Down and Up move round the entries, Home and End go
 * to the first and the last, Enter or Space chooses, Right opens a submenu and Left goes
 * back from it. Tab closes the menu and goes on from where it was opened.
 */
export const MENU_KEYS: readonly Command<MenuKeyActions>[] = [
  { id: 'next', keys: [{ key: 'ArrowDown' }], run: (a) => focusReached(a, a.current, 1) },
  { id: 'previous', keys: [{ key: 'ArrowUp' }], run: (a) => focusReached(a, a.current < 0 ? 0 : a.current, -1) },
  { id: 'first', keys: [{ key: 'Home' }], run: (a) => focusReached(a, -1, 1) },
  { id: 'last', keys: [{ key: 'End' }], run: (a) => focusReached(a, 0, -1) },
  { id: 'choose', keys: [{ key: 'Enter' }, { key: ' ' }], enabled: (a) => a.reachable[a.current] === true, run: (a) => a.choose(a.current) },
  { id: 'openSubmenu', keys: [{ key: 'ArrowRight' }], enabled: (a) => a.current >= 0, run: (a) => a.openSubmenu(a.current) },
  { id: 'back', keys: [{ key: 'ArrowLeft' }], run: (a) => a.back() },
  { id: 'leave', keys: [{ key: 'Tab' }], keepsDefault: true, run: (a) => a.close() },
];
