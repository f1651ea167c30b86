// The node text editor's command table: the panel menu and the keys of the text itself. The
// text's keys are bound in the code editor's own keymap, so they work only while the text
// has the focus; the toolbar's inserts are the toolbar's table (toolbarInserts.ts).
import type { KeyBinding } from '@codemirror/view';
import { codeMirrorKey, type DocumentCommand } from '../documentEditor';
import type { ToolbarGroupId } from './toolbarInserts';

/** The panel's switches: the five toolbar groups, the tag bar, the statistics and focus mode. */
export type NodePanelSwitch = ToolbarGroupId | 'tags' | 'stats' | 'focusMode';

/** What the node editor's commands act on; the panel provides it. */
export interface NodeEditorActions {
  isOn(which: NodePanelSwitch): boolean;
  toggle(which: NodePanelSwitch): void;
  openHelp(): void;
  /** Replaces the text's selection, the caret after the new text. */
  replaceSelection(text: string): void;
  /** The project's Ctrl-Enter and Shift-Enter texts, unescaped. */
  ctrlEnterText(): string;
  shiftEnterText(): string;
}

const panelSwitch = (which: NodePanelSwitch, labelKey: string, dividerBefore = false): DocumentCommand<NodeEditorActions> =>
  ({ id: which, labelKey, dividerBefore, checked: (a) => a.isOn(which), run: (a) => a.toggle(which) });

export const NODE_PANEL_MENU: readonly DocumentCommand<NodeEditorActions>[] = [
  panelSwitch('format', 'nodeEditor.groups.format'),
  panelSwitch('actions', 'nodeEditor.groups.actions'),
  panelSwitch('audio', 'nodeEditor.groups.audio'),
  panelSwitch('logic', 'nodeEditor.groups.logic'),
  panelSwitch('other', 'nodeEditor.groups.other'),
  panelSwitch('tags', 'nodeEditor.groups.tags', true),
  { ...panelSwitch('stats', 'Stats'), fixedLabel: true },
  panelSwitch('focusMode', 'nodeEditor.groups.focusMode', true),
  { id: 'help', labelKey: 'nodeEditor.groups.help', dividerBefore: true, run: (a) => a.openHelp() },
];

/** Ahead of the standard editing keys: Shift-Enter and Ctrl-Enter (Cmd-Enter on a Mac) insert the project's texts. */
export const NODE_TEXT_KEYS: readonly DocumentCommand<NodeEditorActions>[] = [
  { id: 'shiftEnter', shortcut: { key: 'Enter', shift: true }, run: (a) => a.replaceSelection(a.shiftEnterText()) },
  { id: 'ctrlEnter', shortcut: { key: 'Enter', mod: true }, run: (a) => a.replaceSelection(a.ctrlEnterText()) },
];

/** The table's keyed commands as the code editor's key bindings, bound to the actions. */
export function textKeyBindings(commands: readonly DocumentCommand<NodeEditorActions>[], actions: NodeEditorActions): KeyBinding[] {
  return commands.flatMap((command) => (command.shortcut ? [{
    key: codeMirrorKey(command.shortcut),
    run: () => {
      command.run?.(actions);
      return true;
    },
  }] : []));
}
