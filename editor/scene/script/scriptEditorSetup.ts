// The extensions of the scene script editor, in the order in which they take effect.

import { autocompletion, completionKeymap } from '@codemirror/autocomplete';
import { defaultKeymap, history, historyKeymap, indentLess, indentMore } from '@codemirror/commands';
import { javascript } from '@codemirror/lang-javascript';
import { indentUnit } from '@codemirror/language';
import { lintGutter } from '@codemirror/lint';
import { highlightSelectionMatches, search, searchKeymap } from '@codemirror/search';
import { EditorState, type Extension } from '@codemirror/state';
import { drawSelection, EditorView, keymap, lineNumbers } from '@codemirror/view';
import { sceneScriptLint } from './scriptLint';
import { oneDarkHighlighting, scriptEditorTheme } from './scriptEditorTheme';

export interface ScriptEditorOptions {
  completions: Extension | null;
  readOnly: boolean;
  /** The text field's accessible name. */
  label: string;
  onChange: (text: string) => void;
}

export function scriptEditorExtensions(options: ScriptEditorOptions): Extension[] {
  return [
    history(),
    drawSelection(),
    lineNumbers(),
    lintGutter(),
    highlightSelectionMatches(),
    indentUnit.of('  '),
    javascript(),
    oneDarkHighlighting(),
    EditorView.lineWrapping,
    EditorView.contentAttributes.of({ 'aria-label': options.label }),
    search(),
    keymap.of([
      { key: 'Tab', run: indentMore, shift: indentLess },
      ...defaultKeymap,
      ...historyKeymap,
      ...completionKeymap,
      ...searchKeymap,
    ]),
    scriptEditorTheme,
    autocompletion(),
    options.completions ?? [],
    sceneScriptLint(),
    EditorState.readOnly.of(options.readOnly),
    EditorView.updateListener.of((update) => {
      if (update.docChanged) options.onChange(update.state.doc.toString());
    }),
  ];
}
