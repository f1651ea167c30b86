// The one insert rule of the node editor's toolbar and menus: a template, optionally taking
// the selection, the word before the caret or the line before it as its argument.
import { EditorSelection, type EditorState, type TransactionSpec } from '@codemirror/state';

export type TakeMode = 'none' | 'word' | 'line';

export interface MarkupInsert {
  /** The text inserted; a placeholder may be marked between two tildes. */
  template: string;
  take: TakeMode;
  /** Take a selection as written, without trimming or joining its words. */
  raw?: boolean;
  /** Selected afterwards when nothing was taken, counted back from the placeholder's start. */
  selectBefore?: number;
}

const WORD_CHAR = /[A-Za-z0-9_]/;

/** The run of ASCII letters, digits and "_" that ends at the caret, when the caret follows a word. */
export function wordBeforeCaret(state: EditorState, pos: number): { from: number; text: string } | null {
  const line = state.doc.lineAt(pos);
  if (pos === line.from) return null;
  const before = line.text.slice(0, pos - line.from);
  if (/\s/.test(before[before.length - 1])) return null;
  let start = before.length;
  while (start > 0 && WORD_CHAR.test(before[start - 1])) start -= 1;
  return start === before.length ? null : { from: line.from + start, text: before.slice(start) };
}

function takenText(state: EditorState, insert: MarkupInsert): { from: number; to: number; text: string } | null {
  const { from, to } = state.selection.main;
  if (from !== to) {
    const selected = state.sliceDoc(from, to);
    return { from, to, text: insert.raw ? selected : selected.trim().replace(/\s/g, '_') };
  }
  if (insert.take === 'word') {
    const word = wordBeforeCaret(state, from);
    return word ? { from: word.from, to, text: word.text } : null;
  }
  if (insert.take === 'line') {
    const line = state.doc.lineAt(from);
    return from === line.from ? null : { from: line.from, to, text: state.sliceDoc(line.from, to) };
  }
  return null;
}

/** The change an insert makes in the state, marked as typed input. */
export function markupInsertSpec(state: EditorState, insert: MarkupInsert): TransactionSpec {
  const first = insert.template.indexOf('~');
  const last = insert.template.lastIndexOf('~');
  const marked = first !== -1 && last > first;
  const taken = takenText(state, insert);
  if (taken && taken.text !== '') {
    const text = marked ? insert.template.slice(0, first) + taken.text + insert.template.slice(last + 1) : insert.template.replace(/~/g, '');
    return { changes: { from: taken.from, to: taken.to, insert: text }, selection: EditorSelection.cursor(taken.from + text.length), userEvent: 'input', scrollIntoView: true };
  }
  const { from, to } = state.selection.main;
  const text = insert.template.replace(/~/g, '');
  const selection = marked
    ? EditorSelection.range(from + first - (insert.selectBefore ?? 0), from + last - 1)
    : EditorSelection.cursor(from + text.length);
  return { changes: { from, to, insert: text }, selection, userEvent: 'input', scrollIntoView: true };
}

/** Wraps the selection, the word before the caret, or a placeholder in a style's tags. */
export function styleWrapSpec(state: EditorState, key: string): TransactionSpec {
  const open = `<${key}>`;
  const close = `</${key}>`;
  const { from, to } = state.selection.main;
  if (from !== to) {
    const text = `${open}${state.sliceDoc(from, to)}${close}`;
    return { changes: { from, to, insert: text }, selection: EditorSelection.cursor(from + text.length), userEvent: 'input' };
  }
  const word = wordBeforeCaret(state, from);
  const inner = word ? word.text : 'text';
  const start = word ? word.from : from;
  return {
    changes: { from: start, to, insert: `${open}${inner}${close}` },
    selection: EditorSelection.range(start + open.length, start + open.length + inner.length),
    userEvent: 'input',
  };
}

/** The escaped form of the project's Enter strings: backslash-n, backslash-t, two backslashes. */
export function unescapeSetting(text: string): string {
  return text.replace(/\\(\\|n|t)/g, (_, c: string) => (c === 'n' ? '\n' : c === 't' ? '\t' : '\\'));
}

export const DEFAULT_CTRL_ENTER = '\\n[AwaitClick()]\\n';
export const DEFAULT_SHIFT_ENTER = '\\n[AwaitClickClear()]\\n';

/** Replaces the selection with a text, the caret after it. */
export function replaceSelectionSpec(state: EditorState, text: string): TransactionSpec {
  const { from, to } = state.selection.main;
  return { changes: { from, to, insert: text }, selection: EditorSelection.cursor(from + text.length), userEvent: 'input' };
}
