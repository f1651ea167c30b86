// A document editor's commands as one table: its menus are drawn from it and its keys run
// it, so a label, a key and what both do are written once.
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import type { DocumentKeyActions } from './documentCommands';

/** One command; `S` is what a menu entry acts on (a card's record), void for a key's command. */
export interface EditorCommand<A, S = void> {
  id: string;
  /** What its menu entry shows; a command reached only by its key has none. */
  labelKey?: string;
  /** The document key that runs it (Ctrl/Cmd+Z undo, with Shift redo, Ctrl/Cmd+S save). */
  shortcut?: keyof DocumentKeyActions;
  dividerBefore?: boolean;
  danger?: boolean;
  run(actions: A, subject: S): unknown;
}

/** The menu entries of `commands`, acting on `subject`. */
export function commandMenu<A, S>(
  commands: readonly EditorCommand<A, S>[], actions: A, subject: S, t: (key: string) => string,
): ContextMenuItem[] {
  return commands.map((command) => ({
    label: t(command.labelKey ?? command.id),
    dividerBefore: command.dividerBefore,
    danger: command.danger,
    action: () => { void command.run(actions, subject); },
  }));
}

/** The key handlers of the commands that have a shortcut, for `useDocumentEditorKeys`. */
export function commandKeys<A>(commands: readonly EditorCommand<A>[], actions: A): DocumentKeyActions {
  const handlers: DocumentKeyActions = {};
  for (const command of commands) {
    if (command.shortcut) handlers[command.shortcut] = () => command.run(actions, undefined);
  }
  return handlers;
}
