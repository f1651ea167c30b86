// An editor's command table: one row per command, read by the editor's menus, its context
// menus and its keys, so that a command has one label, one shortcut and one enabled test
// wherever it is offered. The frame's menus and every document editor's tables are rows of
// this one shape (`frame/frameCommands.ts`).
import type { Component } from 'vue';
import type { ContextMenuItem } from './contextMenuItems';

/** A context that carries the editor's texts, so a menu needs nothing else to draw its labels. */
export interface CommandContext {
  t(key: string): string;
}

/** One key press that runs a command. */
export interface KeyChord {
  /** The `KeyboardEvent.key`; a letter matches in either case. */
  key: string;
  /** Ctrl, or Cmd, held (true), neither (false, the default), or either way. */
  mod?: boolean | 'either';
  /** When given, Shift must be held (true) or not (false); otherwise either. */
  shift?: boolean;
  /** When given, Alt must be held (true) or not (false); otherwise either. */
  alt?: boolean;
}

export interface Command<C> {
  id: string;
  /** A UI text key, or the key the context picks. A row without a label is a key only, never drawn. */
  labelKey?: string | ((context: C) => string);
  /** The label in the author's language, for rows whose text is not a UI text key. */
  label?: (context: C) => string;
  icon?: Component;
  dividerBefore?: boolean;
  danger?: boolean;
  /** The keys that run the command while the focus is in the editor. */
  keys?: readonly KeyChord[];
  /** The keys work from a text field too; by default a text field keeps its keys. */
  keysInText?: boolean;
  /** The browser still acts on the key (a letter typed into a select, say). */
  keepsDefault?: boolean;
  /** A menu leaves the row out when false. */
  shown?(context: C): boolean;
  /** A menu greys the row out, and its keys run nothing, when false. */
  enabled?(context: C): boolean;
  /** A menu draws the row with a check mark, set or clear. */
  checked?(context: C): boolean;
  run?(context: C): unknown;
  children?: readonly Command<C>[] | ((context: C) => readonly Command<C>[]);
}

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey?: boolean;
}

export function chordMatches(chord: KeyChord, press: KeyPress): boolean {
  const mod = press.ctrlKey || press.metaKey;
  if (chord.mod !== 'either' && mod !== (chord.mod === true)) return false;
  if (chord.shift !== undefined && chord.shift !== press.shiftKey) return false;
  if (chord.alt !== undefined && chord.alt !== (press.altKey ?? false)) return false;
  return chord.key.length === 1 ? press.key.toLowerCase() === chord.key.toLowerCase() : press.key === chord.key;
}

const isEnabled = <C>(command: Command<C>, context: C): boolean => command.enabled?.(context) ?? true;
const isShown = <C>(command: Command<C>, context: C): boolean => command.shown?.(context) ?? true;

/**
 * The first row whose keys match the press; `inText` tells whether the press comes from a
 * text field, where only the rows that work there are looked at.
 */
export function commandForKey<C>(
  commands: readonly Command<C>[], press: KeyPress, inText: boolean,
): Command<C> | null {
  return commands.find((command) => (command.keysInText || !inText)
    && (command.keys ?? []).some((chord) => chordMatches(chord, press))) ?? null;
}

/**
 * Runs the row a key press asks for. A matched key is the editor's, so the browser's own
 * action for it is suppressed even while the row is disabled. The context is made only for
 * a matched key: most presses are typing. Answers whether a row matched.
 */
export function runKey<C>(
  commands: readonly Command<C>[], event: KeyPress & { preventDefault(): void }, context: () => C, inText: boolean,
): boolean {
  const command = commandForKey(commands, event, inText);
  if (!command) return false;
  if (!command.keepsDefault) event.preventDefault();
  const bound = context();
  if (isEnabled(command, bound)) command.run?.(bound);
  return true;
}

/** Runs the row `id` when it is enabled; answers whether it ran. */
export function runCommand<C>(commands: readonly Command<C>[], id: string, context: C): boolean {
  const command = commands.find((row) => row.id === id);
  if (!command?.run || !isEnabled(command, context)) return false;
  command.run(context);
  return true;
}

function labelOf<C>(command: Command<C>, context: C, t: (key: string) => string): string | null {
  if (command.label) return command.label(context);
  const key = typeof command.labelKey === 'function' ? command.labelKey(context) : command.labelKey;
  return key === undefined ? null : t(key);
}

/**
 * The drawn menu entries of `commands`, bound to `context`, their texts from `t` or else
 * from the context's own. The divider of a row left out passes to the next row drawn.
 */
export function commandMenu<C extends CommandContext>(commands: readonly Command<C>[], context: C): ContextMenuItem[];
export function commandMenu<C>(commands: readonly Command<C>[], context: C, t: (key: string) => string): ContextMenuItem[];
export function commandMenu<C>(commands: readonly Command<C>[], context: C, t?: (key: string) => string): ContextMenuItem[] {
  const text = t ?? ((key: string) => (context as C & CommandContext).t(key));
  const items: ContextMenuItem[] = [];
  let pendingDivider = false;
  for (const command of commands) {
    pendingDivider ||= command.dividerBefore === true;
    const label = labelOf(command, context, text);
    if (label === null || !isShown(command, context)) continue;
    const item: ContextMenuItem = { label, dividerBefore: pendingDivider && items.length > 0 };
    if (command.danger) item.danger = true;
    if (command.icon) item.icon = command.icon;
    const enabled = isEnabled(command, context);
    if (!enabled) item.disabled = true;
    if (command.checked) item.checked = command.checked(context);
    const children = typeof command.children === 'function' ? command.children(context) : command.children;
    if (children) item.children = commandMenu(children, context, text);
    else if (command.run && enabled) item.action = () => { void command.run?.(context); };
    items.push(item);
    pendingDivider = false;
  }
  return items;
}
