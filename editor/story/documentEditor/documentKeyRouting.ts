// One key listener for every mounted document editor. A command goes to one editor only:
// the one whose window holds the key press (or the focus), else the front-most one, so a
// Ctrl+Z never undoes in several documents at once.
import { documentCommandOf, isTextEditingTarget, type DocumentCommand } from './documentKeys';

export type DocumentCommandHandlers = Partial<Record<DocumentCommand, () => unknown>>;

export interface DocumentEditorRegistration extends DocumentCommandHandlers {
  /** The editor's own element; key presses from inside it go to this editor. */
  element(): Element | null;
  /** The stacking order of the editor's window; the highest is in front. */
  order(): number;
}

const editors = new Set<DocumentEditorRegistration>();

function holds(editor: DocumentEditorRegistration, node: unknown): boolean {
  const element = editor.element();
  return element !== null && node instanceof Node && element.contains(node);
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
  const command = documentCommandOf(event);
  if (!command) return;
  // Saving works from anywhere, text fields included; undo there is the field's own.
  if (command !== 'save' && isTextEditingTarget(event.target)) return;
  const editor = commandTarget(event.target);
  if (!editor) return;
  // The browser's own Save page never opens while a document editor is mounted.
  event.preventDefault();
  const handler = editor[command];
  if (!handler) return;
  const failed = (error: unknown) => console.error(`documentKeyRouting: ${command} failed:`, error);
  try {
    void Promise.resolve(handler()).catch(failed);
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
