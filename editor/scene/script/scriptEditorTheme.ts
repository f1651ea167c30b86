// The scene script editor's dark look. The code editor stays dark in both editor themes, so
// its colours are fixed here rather than read from the palette; only its border follows it.
// The highlight colours are those of the One Dark scheme, kept here because no package of
// that theme is part of the editor's dependencies.

import { HighlightStyle, syntaxHighlighting } from '@codemirror/language';
import type { Extension } from '@codemirror/state';
import { EditorView } from '@codemirror/view';
import { tags as t } from '@lezer/highlight';

const ONE_DARK = {
  chalky: '#e5c07b',
  coral: '#e06c75',
  cyan: '#56b6c2',
  invalid: '#ffffff',
  ivory: '#abb2bf',
  stone: '#7d8799',
  malibu: '#61afef',
  sage: '#98c379',
  whiskey: '#d19a66',
  violet: '#c678dd',
};

export const oneDarkHighlightStyle = HighlightStyle.define([
  { tag: t.keyword, color: ONE_DARK.violet },
  { tag: [t.name, t.deleted, t.character, t.propertyName, t.macroName], color: ONE_DARK.coral },
  { tag: [t.function(t.variableName), t.labelName], color: ONE_DARK.malibu },
  { tag: [t.color, t.constant(t.name), t.standard(t.name)], color: ONE_DARK.whiskey },
  { tag: [t.definition(t.name), t.separator], color: ONE_DARK.ivory },
  { tag: [t.typeName, t.className, t.number, t.changed, t.annotation, t.modifier, t.self, t.namespace], color: ONE_DARK.chalky },
  { tag: [t.operator, t.operatorKeyword, t.url, t.escape, t.regexp, t.link, t.special(t.string)], color: ONE_DARK.cyan },
  { tag: [t.meta, t.comment], color: ONE_DARK.stone },
  { tag: t.strong, fontWeight: 'bold' },
  { tag: t.emphasis, fontStyle: 'italic' },
  { tag: t.strikethrough, textDecoration: 'line-through' },
  { tag: t.link, color: ONE_DARK.stone, textDecoration: 'underline' },
  { tag: t.heading, fontWeight: 'bold', color: ONE_DARK.coral },
  { tag: [t.atom, t.bool, t.special(t.variableName)], color: ONE_DARK.whiskey },
  { tag: [t.processingInstruction, t.string, t.inserted], color: ONE_DARK.sage },
  { tag: t.invalid, color: ONE_DARK.invalid },
]);

export function oneDarkHighlighting(): Extension {
  return syntaxHighlighting(oneDarkHighlightStyle);
}

const TEXT = '#cdd6f4';
const BACKGROUND = '#12121c';
const SEARCH_BORDER = '1px solid rgba(255,255,255,0.12)';

export const scriptEditorTheme = EditorView.theme({
  '&': {
    backgroundColor: BACKGROUND,
    color: TEXT,
    fontSize: '13px',
    height: '100%',
    border: '1px solid var(--surface-a50)',
  },
  '.cm-content': {
    padding: '16px 0',
    caretColor: TEXT,
    fontFamily: '"Cascadia Code", "Fira Code", monospace',
  },
  '.cm-scroller': { fontFamily: '"Cascadia Code", "Fira Code", monospace' },
  '.cm-line': { padding: '0 16px' },
  '.cm-gutters': {
    backgroundColor: BACKGROUND,
    borderRight: '1px solid rgba(255,255,255,0.06)',
    color: '#6c7086',
  },
  '.cm-lineNumbers .cm-gutterElement': { padding: '0 8px 0 12px' },
  '.cm-activeLine, .cm-activeLineGutter': { backgroundColor: 'rgba(255,255,255,0.04)' },
  '&.cm-focused .cm-selectionBackground, .cm-selectionBackground, .cm-content ::selection': {
    backgroundColor: 'rgba(194,40,73,0.25) !important',
  },
  '.cm-cursor, .cm-dropCursor': { borderLeftColor: TEXT },
  '.cm-panels': { backgroundColor: '#1a1a26', color: TEXT },
  '.cm-panels.cm-panels-bottom': { borderTop: '1px solid rgba(255,255,255,0.08)' },
  '.cm-search input, .cm-textfield': { backgroundColor: BACKGROUND, border: SEARCH_BORDER, color: TEXT },
  '.cm-search button, .cm-button': {
    backgroundColor: '#2a2a3a',
    backgroundImage: 'none',
    border: SEARCH_BORDER,
    color: TEXT,
  },
  '.cm-search button:hover, .cm-button:hover': { backgroundColor: '#34344a' },
}, { dark: true });
