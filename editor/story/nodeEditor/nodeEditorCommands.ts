// The node text editor's command table: the panel menu and the keys of the text itself. The
// text's keys are bound in the code editor's own keymap, so they work only while the text
// has the focus; the toolbar's inserts are the toolbar's table (toolbarInserts.ts).
import type { KeyBinding } from '@codemirror/view';
import type { Command, KeyChord } from '../../shell/commandTable';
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
  /** A list of completions is open over the text. */
  completing(): boolean;
  /** Moves the focus from the text to the editor's window, so that Tab goes on from there. */
  leaveText(): void;
}

const panelSwitch = (which: NodePanelSwitch, labelKey: string, dividerBefore = false): Command<NodeEditorActions> =>
  ({ id: which, labelKey, dividerBefore, checked: (a) => a.isOn(which), run: (a) => a.toggle(which) });

export const NODE_PANEL_MENU: readonly Command<NodeEditorActions>[] = [
  panelSwitch('format', 'nodeEditor.groups.format'),
  panelSwitch('actions', 'nodeEditor.groups.actions'),
  panelSwitch('audio', 'nodeEditor.groups.audio'),
  panelSwitch('logic', 'nodeEditor.groups.logic'),
  panelSwitch('other', 'nodeEditor.groups.other'),
  panelSwitch('tags', 'nodeEditor.groups.tags', true),
  // The statistics switch is named the same in every language.
  { id: 'stats', label: () => 'Stats', checked: (a) => a.isOn('stats'), run: (a) => a.toggle('stats') },
  panelSwitch('focusMode', 'nodeEditor.groups.focusMode', true),
  { id: 'help', labelKey: 'nodeEditor.groups.help', dividerBefore: true, run: (a) => a.openHelp() },
];

/**
 * Ahead of the standard editing keys: Shift-Enter and Ctrl-Enter (Cmd-Enter on a Mac) insert
 * the project's texts. Tab indents in the text, so Escape is the way out of it: it leaves the
 * text for the window, unless it closes the open completions.
 */
export const NODE_TEXT_KEYS: readonly Command<NodeEditorActions>[] = [
  { id: 'shiftEnter', keys: [{ key: 'Enter', shift: true }], run: (a) => a.replaceSelection(a.shiftEnterText()) },
  { id: 'ctrlEnter', keys: [{ key: 'Enter', mod: true }], run: (a) => a.replaceSelection(a.ctrlEnterText()) },
  { id: 'leaveText', keys: [{ key: 'Escape' }], enabled: (a) => !a.completing(), run: (a) => a.leaveText() },
];

/** The key in CodeMirror's key notation ("Mod-Shift-Enter"), for the code editor's own keymap. */
export function codeMirrorKey(chord: KeyChord): string {
  return `${chord.mod === true ? 'Mod-' : ''}${chord.shift ? 'Shift-' : ''}${chord.key}`;
}

/**
 * The table's keyed commands as the code editor's key bindings, bound to the actions. A
 * disabled command leaves its key to the code editor's own bindings.
 */
export function textKeyBindings(commands: readonly Command<NodeEditorActions>[], actions: NodeEditorActions): KeyBinding[] {
  return commands.flatMap((command) => (command.keys ?? []).map((chord) => ({
    key: codeMirrorKey(chord),
    run: () => {
      if (command.enabled?.(actions) === false) return false;
      void command.run?.(actions);
      return true;
    },
  })));
}
