// @vitest-environment happy-dom
import { Compartment, EditorSelection } from '@codemirror/state';
import { EditorView, runScopeHandlers } from '@codemirror/view';
import { describe, expect, it } from 'vitest';
import { commandMenu } from '../../shell/commandTable';
import { DEFAULT_CTRL_ENTER, DEFAULT_SHIFT_ENTER, replaceSelectionSpec, unescapeSetting } from './markupInsert';
import { NODE_PANEL_MENU, NODE_TEXT_KEYS, codeMirrorKey, textKeyBindings, type NodeEditorActions, type NodePanelSwitch } from './nodeEditorCommands';
import { nodeEditorState } from './nodeEditorSetup';

function actions(on: NodePanelSwitch[] = [], completing = false) {
  const state = new Set(on);
  const log: string[] = [];
  let view: EditorView | null = null;
  const a: NodeEditorActions = {
    isOn: (which) => state.has(which),
    toggle: (which) => { log.push(which); },
    openHelp: () => { log.push('help'); },
    replaceSelection: (text) => view?.dispatch(replaceSelectionSpec(view.state, text)),
    ctrlEnterText: () => unescapeSetting(DEFAULT_CTRL_ENTER),
    shiftEnterText: () => unescapeSetting(DEFAULT_SHIFT_ENTER),
    completing: () => completing,
    leaveText: () => { log.push('leave'); },
  };
  return { a, log, attach: (editor: EditorView) => { view = editor; } };
}

describe('the node editor\'s panel menu', () => {
  it('lists the switches with their state and dividers, Stats by its fixed label, then Help', () => {
    const { a, log } = actions(['format', 'other', 'stats']);
    const items = commandMenu(NODE_PANEL_MENU, a, (key) => `t:${key}`);
    expect(items.map((item) => [item.label, item.checked ?? null, item.dividerBefore === true])).toEqual([
      ['t:nodeEditor.groups.format', true, false],
      ['t:nodeEditor.groups.actions', false, false],
      ['t:nodeEditor.groups.audio', false, false],
      ['t:nodeEditor.groups.logic', false, false],
      ['t:nodeEditor.groups.other', true, false],
      ['t:nodeEditor.groups.tags', false, true],
      ['Stats', true, false],
      ['t:nodeEditor.groups.focusMode', false, true],
      ['t:nodeEditor.groups.help', null, true],
    ]);
    for (const item of items) item.action?.();
    expect(log).toEqual(['format', 'actions', 'audio', 'logic', 'other', 'tags', 'stats', 'focusMode', 'help']);
  });
});

describe('the node editor\'s own keys', () => {
  function editorWith(doc: string, completing = false) {
    const made = actions([], completing);
    const view = new EditorView({
      parent: document.body,
      state: nodeEditorState({
        doc, keys: textKeyBindings(NODE_TEXT_KEYS, made.a), completions: { variableNames: () => [], styleKeys: () => [] },
        gutter: new Compartment(), font: new Compartment(), showGutter: false, focus: null, label: 'Node text', onUserChange: () => {},
      }),
    });
    made.attach(view);
    view.dispatch({ selection: EditorSelection.cursor(doc.length) });
    return Object.assign(view, { log: made.log });
  }

  it.each([
    [{ ctrlKey: true }, 'Hi\n[AwaitClick()]\n'],
    [{ shiftKey: true }, 'Hi\n[AwaitClickClear()]\n'],
  ])('Enter with %j inserts the project\'s text at the caret, the caret after it', (modifiers, text) => {
    const view = editorWith('Hi');
    const handled = runScopeHandlers(view, new KeyboardEvent('keydown', { key: 'Enter', ...modifiers }), 'editor');
    expect([handled, view.state.doc.toString(), view.state.selection.main.head]).toEqual([true, text, text.length]);
    view.destroy();
  });

  it('leaves the text with Escape, unless Escape closes the open completions', () => {
    const escape = () => new KeyboardEvent('keydown', { key: 'Escape' });
    const plain = editorWith('Hi');
    const completing = editorWith('[St', true);
    expect([runScopeHandlers(plain, escape(), 'editor'), plain.log]).toEqual([true, ['leave']]);
    runScopeHandlers(completing, escape(), 'editor');
    expect(completing.log).toEqual([]);
    plain.destroy();
    completing.destroy();
  });

  it.each([
    [{ key: 'Enter', mod: true }, 'Mod-Enter'],
    [{ key: 'Enter', shift: true }, 'Shift-Enter'],
    [{ key: 'z', mod: true, shift: true }, 'Mod-Shift-z'],
  ])('writes %j as %s for the code editor\'s keymap', (chord, name) => {
    expect(codeMirrorKey(chord)).toBe(name);
  });
});
