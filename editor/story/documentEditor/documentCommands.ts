// A document editor's commands in one table, in the shape of the frame's: its menus, its
// context menus and its keys read the table, so an entry's label, key, enabled test and
// action are written once. An entry acts on the editor's context (its state and actions),
// which the editor hands in when a menu opens or a key is pressed.
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import type { DocumentKeyPress } from './documentKeys';

export interface Shortcut {
  /** The key as `KeyboardEvent.key` names it; letters in lower case. */
  key: string;
  /** Ctrl, or Cmd on a Mac, held. */
  mod?: boolean;
  /** Shift held (true) or not (false); left out, either. */
  shift?: boolean;
}

export interface DocumentCommand<C> {
  id: string;
  /** A UI text key, or the label itself with `fixedLabel`; an entry without one is a key only. */
  labelKey?: string | ((context: C) => string);
  fixedLabel?: boolean;
  shortcut?: Shortcut;
  /**
   * The shortcut works while a text field, text area or editable element holds the key press.
   * Otherwise the press is left to the field, which keeps its own undo.
   */
  fromTextFields?: boolean;
  dividerBefore?: boolean;
  danger?: boolean;
  shown?(context: C): boolean;
  enabled?(context: C): boolean;
  checked?(context: C): boolean;
  run?(context: C): unknown;
  children?: readonly DocumentCommand<C>[];
}

/**
 * The menu entries of `commands` that are shown, bound to `context`. The divider of an entry
 * left out passes to the next entry drawn.
 */
export function commandMenuItems<C>(commands: readonly DocumentCommand<C>[], context: C, t: (key: string) => string): ContextMenuItem[] {
  const items: ContextMenuItem[] = [];
  let pendingDivider = false;
  for (const command of commands) {
    pendingDivider ||= command.dividerBefore === true;
    if (command.labelKey === undefined || command.shown?.(context) === false) continue;
    const key = typeof command.labelKey === 'function' ? command.labelKey(context) : command.labelKey;
    const item: ContextMenuItem = { label: command.fixedLabel ? key : t(key) };
    if (pendingDivider && items.length > 0) item.dividerBefore = true;
    if (command.danger) item.danger = true;
    if (command.enabled?.(context) === false) item.disabled = true;
    if (command.checked) item.checked = command.checked(context);
    if (command.children) item.children = commandMenuItems(command.children, context, t);
    else if (command.run) item.action = () => { void command.run?.(context); };
    items.push(item);
    pendingDivider = false;
  }
  return items;
}

export function shortcutMatches(shortcut: Shortcut, press: DocumentKeyPress): boolean {
  if (press.altKey || (shortcut.mod === true) !== (press.ctrlKey || press.metaKey)) return false;
  if (shortcut.shift !== undefined && shortcut.shift !== press.shiftKey) return false;
  return press.key.toLowerCase() === shortcut.key.toLowerCase();
}

/**
 * The command a key press asks for, or null. A press from a text field asks only for the
 * commands that work there: the others' keys belong to the field.
 */
export function commandForPress<C>(commands: readonly DocumentCommand<C>[], press: DocumentKeyPress, fromTextField: boolean): DocumentCommand<C> | null {
  const command = commands.find((candidate) => candidate.shortcut !== undefined && shortcutMatches(candidate.shortcut, press));
  if (!command || (fromTextField && !command.fromTextFields)) return null;
  return command;
}

/** The shortcut in CodeMirror's key notation ("Mod-Shift-Enter"), for a text editor's own keymap. */
export function codeMirrorKey(shortcut: Shortcut): string {
  return `${shortcut.mod ? 'Mod-' : ''}${shortcut.shift ? 'Shift-' : ''}${shortcut.key}`;
}

/** What the keys every document editor shares act on. */
export interface DocumentKeyActions {
  save?(): unknown;
  undo?(): unknown;
  redo?(): unknown;
}

/** Ctrl or Cmd with S saves (from text fields too), with Z undoes, with Shift and Z redoes. */
export const DOCUMENT_KEYS: readonly DocumentCommand<DocumentKeyActions>[] = [
  { id: 'save', shortcut: { key: 's', mod: true }, fromTextFields: true, run: (a) => a.save?.() },
  { id: 'undo', shortcut: { key: 'z', mod: true, shift: false }, run: (a) => a.undo?.() },
  { id: 'redo', shortcut: { key: 'z', mod: true, shift: true }, run: (a) => a.redo?.() },
];
