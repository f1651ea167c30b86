// One key listener for every mounted document editor. A press goes to one editor only: the
// one whose window holds the key press (or the focus), else the front-most one, so a Ctrl+Z
// never undoes in several documents at once. That editor's command table says what the
// press asks for.
import type { KeyPress } from '../shell/commandTable';
import { isTextEditingTarget } from './documentKeys';

export interface DocumentEditorRegistration {
  /**
   * The editor's own element and the windows that edit its document beside it; key presses
   * from inside any of them go to this editor.
   */
  elements(): readonly (Element | null)[];
  /** The stacking order of the editor's window; the highest is in front. */
  order(): number;
  /** The command the press asks for in this editor, bound and ready to run, with its id; or null. */
  commandFor(press: KeyPress, fromTextField: boolean): { id: string; run(): unknown } | null;
}

const editors = new Set<DocumentEditorRegistration>();

function holds(editor: DocumentEditorRegistration, node: unknown): boolean {
  return node instanceof Node && editor.elements().some((element) => element?.contains(node) ?? false);
}

/** The editor a command goes to: the one holding the press or the focus, else the front-most. */
export function commandTarget(target: EventTarget | null): DocumentEditorRegistration | null {
  const all = [...editors];
  const active = typeof document === 'undefined' ? null : document.activeElement;
  const focused = all.find((editor) => holds(editor, target)) ?? all.find((editor) => holds(editor, active));
  if (focused) return focused;
  return all.reduce<DocumentEditorRegistration | null>(
    (front, editor) => (front === null || editor.order() > front.order() ? editor : front), null);
}

function onKeyDown(event: KeyboardEvent): void {
  const editor = commandTarget(event.target);
  const command = editor?.commandFor(event, isTextEditingTarget(event.target));
  if (!command) return;
  // The press is the editor's: the browser's own Save page never opens over a document editor.
  event.preventDefault();
  const failed = (error: unknown) => console.error(`documentKeyRouting: ${command.id} failed:`, error);
  try {
    void Promise.resolve(command.run()).catch(failed);
  } catch (error) {
    failed(error);
  }
}

/** Adds a mounted document editor; answers the function that removes it. */
export function registerDocumentEditor(editor: DocumentEditorRegistration): () => void {
  if (editors.size === 0) window.addEventListener('keydown', onKeyDown);
  editors.add(editor);
  return () => {
    if (!editors.delete(editor)) return;
    if (editors.size === 0) window.removeEventListener('keydown', onKeyDown);
  };
}
