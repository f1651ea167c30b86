// The text viewer's CodeMirror editor: a plain-text editor whose read-only state, line
// wrapping, line numbers and font can be switched while it runs.
import { Compartment, EditorState, type Extension, type Text } from '@codemirror/state';
import {
  drawSelection, EditorView, highlightActiveLine, highlightActiveLineGutter, keymap, lineNumbers,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { lineSeparatorOf } from './textLineEnds';

export const DEFAULT_FONT_STACK = 'SF Mono, Monaco, "Cascadia Code", "Roboto Mono", Consolas, "Courier New", monospace';

/** The editor's font list: a chosen font first, before a short monospace fallback. */
export function editorFontStack(font: string | null): string {
  const name = font?.trim();
  if (!name) return DEFAULT_FONT_STACK;
  const quoted = /^[\w-]+$/.test(name) ? name : `"${name.replace(/["\\]/g, '\\$&')}"`;
  return `${quoted}, SF Mono, Monaco, monospace`;
}

export interface TextEditorSettings {
  readOnly: boolean;
  wrap: boolean;
  lineNumbers: boolean;
  font: string | null;
}

export interface EditorFacts {
  line: number;
  column: number;
  selected: number;
  dirty: boolean;
}

const look = EditorView.theme({
  '&': { height: '100%', fontSize: '13px', backgroundColor: 'var(--surface-a10)', color: 'var(--text-a10)' },
  '.cm-scroller': { lineHeight: '1.7' },
  '.cm-content': { padding: '12px 0', caretColor: 'var(--primary-a30)' },
  '.cm-cursor, .cm-dropCursor': { borderLeft: '2px solid var(--primary-a30)' },
  '.cm-gutters': {
    backgroundColor: 'var(--surface-a20)', borderRight: '1px solid var(--surface-a40)', color: 'var(--text-a30)', minWidth: '48px',
  },
  '.cm-activeLine': { backgroundColor: 'rgba(124, 92, 191, 0.05)' },
  '.cm-activeLineGutter': { backgroundColor: 'rgba(124, 92, 191, 0.05)' },
  '&.cm-focused .cm-selectionBackground, .cm-selectionBackground, .cm-content ::selection': {
    backgroundColor: 'rgba(124, 92, 191, 0.22)',
  },
});

function fontTheme(font: string | null): Extension {
  return EditorView.theme({ '.cm-scroller': { fontFamily: editorFontStack(font) } });
}

function readOnlyState(readOnly: boolean): Extension {
  return [EditorState.readOnly.of(readOnly), EditorView.editable.of(!readOnly)];
}

export interface TextEditor {
  view: EditorView;
  text(): string;
  isDirty(): boolean;
  /** The text now saved on disk: the dirty mark compares against it. */
  markSaved(text: string): void;
  apply(settings: Partial<TextEditorSettings>): void;
  destroy(): void;
}

/** An editor over the text, named `name` (the file's name) for assistive technology. */
export function createTextEditor(parent: HTMLElement, text: string, name: string, settings: TextEditorSettings, onFacts: (facts: EditorFacts) => void): TextEditor {
  const readOnly = new Compartment();
  const wrap = new Compartment();
  const numbers = new Compartment();
  const font = new Compartment();
  let saved: Text;

  const report = (state: EditorState) => {
    const head = state.selection.main.head;
    const line = state.doc.lineAt(head);
    onFacts({
      line: line.number,
      column: head - line.from + 1,
      selected: state.selection.ranges.reduce((sum, range) => sum + (range.to - range.from), 0),
      dirty: !state.doc.eq(saved),
    });
  };

  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: text,
      extensions: [
        lineSeparatorOf(text),
        numbers.of(settings.lineNumbers ? [lineNumbers(), highlightActiveLineGutter()] : []),
        history(),
        drawSelection(),
        highlightActiveLine(),
        keymap.of([...defaultKeymap, ...historyKeymap, indentWithTab]),
        // Focusable also while read-only, so that the keyboard can move through the text and scroll it.
        EditorView.contentAttributes.of({ spellcheck: 'false', tabindex: '0', 'aria-label': name }),
        readOnly.of(readOnlyState(settings.readOnly)),
        wrap.of(settings.wrap ? EditorView.lineWrapping : []),
        font.of(fontTheme(settings.font)),
        look,
        EditorView.updateListener.of((update) => {
          if (update.docChanged || update.selectionSet) report(update.state);
        }),
      ],
    }),
  });
  saved = view.state.doc;
  report(view.state);

  return {
    view,
    // sliceDoc joins lines with the state's own separator; doc.toString() always uses "\n".
    text: () => view.state.sliceDoc(),
    isDirty: () => !view.state.doc.eq(saved),
    markSaved(next) {
      saved = view.state.toText(next);
      report(view.state);
    },
    apply(next) {
      const effects = [];
      if (next.readOnly !== undefined) effects.push(readOnly.reconfigure(readOnlyState(next.readOnly)));
      if (next.wrap !== undefined) effects.push(wrap.reconfigure(next.wrap ? EditorView.lineWrapping : []));
      if (next.lineNumbers !== undefined) {
        effects.push(numbers.reconfigure(next.lineNumbers ? [lineNumbers(), highlightActiveLineGutter()] : []));
      }
      if (next.font !== undefined) effects.push(font.reconfigure(fontTheme(next.font)));
      if (effects.length) view.dispatch({ effects });
    },
    destroy: () => view.destroy(),
  };
}
