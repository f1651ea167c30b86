// The node editor's CodeMirror configuration, in the order the editor needs it: history,
// gutter, active line, spell checking, the browser's own context menu, selection, keys,
// completions, highlighting, theme, font and wrapping, then the change listener.
import { autocompletion, completionKeymap } from '@codemirror/autocomplete';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { Compartment, EditorState, Prec, Transaction, type Extension } from '@codemirror/state';
import {
  EditorView, drawSelection, highlightActiveLine, highlightActiveLineGutter, keymap, lineNumbers, type KeyBinding,
} from '@codemirror/view';
import { markupCompletionSource, type CompletionSources } from './markupCompletions';
import { markupHighlighter } from './markupHighlight';

export const MONO_FONT = '"SF Mono", Monaco, "Cascadia Code", "Roboto Mono", Consolas, "Courier New", monospace';

export interface FocusLook { background: string; colour: string; font: string; size: number; lineHeight: number }

export function focusFontFamily(font: string): string {
  return font ? `"${font.replace(/["\\]/g, '')}", Georgia, serif` : 'Georgia, "Times New Roman", serif';
}

export function fontExtension(focus: FocusLook | null): Extension {
  if (!focus) return EditorView.theme({ '.cm-content': { fontFamily: MONO_FONT, fontSize: '14px' } });
  return EditorView.theme({
    '&': { backgroundColor: focus.background, color: focus.colour },
    '.cm-gutters': { backgroundColor: focus.background, color: focus.colour },
    '.cm-content': { fontFamily: focusFontFamily(focus.font), fontSize: `${focus.size}px`, lineHeight: String(focus.lineHeight), padding: '10px 20px' },
    '.cm-activeLine': { backgroundColor: 'rgba(255, 255, 255, 0.04)' },
  });
}

export function gutterExtension(shown: boolean): Extension {
  return shown ? lineNumbers() : EditorView.theme({ '.cm-content': { paddingLeft: '8px' } });
}

/** The same classes drawn in the light theme's colours. */
function lightMarkupColours(colours: Record<string, string>): Record<string, { color: string }> {
  return Object.fromEntries(Object.entries(colours).map(([selector, color]) => [`:root[data-theme='light'] & ${selector}`, { color }]));
}

const theme = EditorView.theme({
  '&': { fontSize: '14px', backgroundColor: 'var(--surface-a30)', color: 'var(--text-a10)', height: '100%' },
  // The text shows that it holds the focus as the editor's other stops do.
  '&.cm-focused': { outline: '2px solid var(--primary-a10)', outlineOffset: '-2px' },
  '.cm-content': { padding: '10px 0', lineHeight: '1.6', caretColor: 'var(--primary-a30, #7c5cbf)' },
  '.cm-cursor': { borderLeftWidth: '2px', borderLeftColor: 'var(--primary-a30, #7c5cbf)' },
  '.cm-gutters': { backgroundColor: 'var(--surface-a20)', borderRight: '1px solid var(--surface-a40)', color: 'var(--text-a30)' },
  '.cm-activeLine': { backgroundColor: 'rgba(124, 92, 191, 0.06)' },
  '.cm-selectionBackground, &.cm-focused .cm-selectionBackground': { backgroundColor: 'rgba(124, 92, 191, 0.25) !important' },
  // The markup's colours, each at least 4.5:1 against the editor's background (and its active
  // line) in its theme: the dark theme's hues lightened where they fell short, the light
  // theme's darkened.
  '.rv-comment': { color: '#8fbf78', fontStyle: 'italic' },
  '.rv-logic': { color: '#8ab8ea', fontWeight: 'bold' },
  '.rv-variable': { color: '#ff9a2e' },
  '.rv-tag-bracket': { color: '#9dbbe3', fontWeight: '600' },
  '.rv-tag-attr': { color: '#7ecfcf', fontStyle: 'italic' },
  '.rv-action-bracket': { color: '#dcb25a', fontWeight: '700' },
  '.rv-action-name': { color: '#f0c060', fontWeight: '700' },
  '.rv-action-args': { color: '#e8a87c' },
  '.rv-escape': { color: '#b8b8b8' },
  ...lightMarkupColours({
    '.rv-comment': '#3d6b2a', '.rv-logic': '#1f5fa8', '.rv-variable': '#a04800', '.rv-tag-bracket': '#3a5f8f',
    '.rv-tag-attr': '#1f6f6f', '.rv-action-bracket': '#8a5a00', '.rv-action-name': '#7a4a00', '.rv-action-args': '#9a4a1a',
    '.rv-escape': '#666666',
  }),
}, { dark: true });

export interface NodeEditorSetup {
  doc: string;
  /** The editor's own keys (from its command table), bound ahead of every other key of the editor. */
  keys: readonly KeyBinding[];
  completions: CompletionSources;
  gutter: Compartment;
  font: Compartment;
  showGutter: boolean;
  focus: FocusLook | null;
  /** The text field's accessible name. */
  label: string;
  /** The author changed the text (typing, pasting, undo, completions, inserts). */
  onUserChange(text: string): void;
}

export function nodeEditorState(setup: NodeEditorSetup): EditorState {
  return EditorState.create({
    doc: setup.doc,
    extensions: [
      history(),
      setup.gutter.of(gutterExtension(setup.showGutter)),
      highlightActiveLine(),
      highlightActiveLineGutter(),
      EditorView.contentAttributes.of({ spellcheck: 'true', 'aria-label': setup.label }),
      // A right-button press keeps the selection and opens the browser's own menu.
      EditorView.domEventHandlers({ mousedown: (event) => event.button === 2 }),
      drawSelection(),
      // The editor's own keys come before the completions' keys too, so that Escape leaves
      // the text while a completion query is still running; they pass a shown list on.
      Prec.highest(keymap.of(setup.keys)),
      keymap.of([
        ...defaultKeymap,
        ...historyKeymap,
        indentWithTab,
        ...completionKeymap,
      ]),
      autocompletion({ override: [markupCompletionSource(setup.completions)] }),
      markupHighlighter,
      theme,
      setup.font.of(fontExtension(setup.focus)),
      EditorView.lineWrapping,
      EditorView.updateListener.of((update) => {
        if (!update.docChanged) return;
        if (!update.transactions.some((tr) => tr.annotation(Transaction.userEvent) !== undefined)) return;
        setup.onUserChange(update.state.doc.toString());
      }),
    ],
  });
}
