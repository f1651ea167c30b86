// The syntax lint of the scene script editor: the syntax check a build runs decides whether
// there is an error; the editor's parser of the wrapped text says where it is.

import { javascriptLanguage } from '@codemirror/lang-javascript';
import { linter, type Diagnostic } from '@codemirror/lint';
import type { Extension } from '@codemirror/state';
import { checkSceneScriptSyntax } from './sceneScriptSyntax';

const PREFIX = '({\n';
const LINT_DELAY_MS = 500;

/** Where in the text the first parse error lies, as the editor marks it. */
export function errorRange(text: string): { from: number; to: number } {
  const tree = javascriptLanguage.parser.parse(`${PREFIX}${text}\n})`);
  let found: { from: number; to: number } | null = null;
  tree.iterate({
    enter(node) {
      if (found) return false;
      if (node.type.isError) {
        found = { from: node.from - PREFIX.length, to: node.to - PREFIX.length };
        return false;
      }
      return undefined;
    },
  });
  let from = -1;
  let to = -1;
  if (found) {
    ({ from, to } = found);
    if (from === to) {
      from = Math.max(from, 0);
      while (from < text.length && /\s/.test(text[from])) from++;
      to = from + 1;
    }
  }
  from = Math.max(from, 0);
  to = Math.min(Math.max(to, from + 1), text.length);
  if (from >= text.length) {
    const lineEnd = text.indexOf('\n');
    return { from: 0, to: lineEnd === -1 ? text.length : lineEnd };
  }
  return { from, to };
}

/** The diagnostics of a script text: none when it is well-formed. */
export function scriptDiagnostics(text: string): Diagnostic[] {
  const message = checkSceneScriptSyntax(text);
  if (message === null) return [];
  return [{ ...errorRange(text), severity: 'error', message }];
}

export function sceneScriptLint(): Extension {
  return linter((view) => scriptDiagnostics(view.state.doc.toString()), { delay: LINT_DELAY_MS });
}
