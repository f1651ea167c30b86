// A document editor's keys while it is mounted: its command table's shortcuts, or the
// shared document keys (save, undo, redo) over the handlers it gives.
import { onBeforeUnmount, onMounted, type Ref } from 'vue';
import { commandForKey, type Command, type KeyPress } from '../shell/commandTable';
import { registerDocumentEditor } from './documentKeyRouting';
import { DOCUMENT_KEYS, type DocumentKeyActions } from './documentKeys';

interface EditorPlace {
  /** The editor's root element (a template ref). */
  root: Ref<Element | null>;
  /**
   * Other windows that edit the editor's document (the chapter's node text, say): their key
   * presses are the editor's too.
   */
  companions?(): readonly (Element | null)[];
  /** The editor's window record (its `fileEntry`); its order tells the front-most window. */
  windowEntry(): { order: number };
}

export type DocumentEditorKeyOptions<C> = EditorPlace & ({ commands: readonly Command<C>[]; context: C } | DocumentKeyActions);

/**
 * Finds what a press asks for in the table and binds it to the context. A disabled command's
 * key is left alone, to the browser or the field, as if the document editor had no such key.
 */
function bindTable<C>(commands: readonly Command<C>[], context: C) {
  return (press: KeyPress, fromTextField: boolean) => {
    const command = commandForKey(commands, press, fromTextField);
    if (!command || command.enabled?.(context) === false) return null;
    return { id: command.id, run: () => command.run?.(context) };
  };
}

export function useDocumentEditorKeys<C>(options: DocumentEditorKeyOptions<C>): void {
  const commandFor = 'commands' in options ? bindTable(options.commands, options.context) : bindTable(DOCUMENT_KEYS, options);
  let unregister: (() => void) | null = null;
  onMounted(() => {
    unregister = registerDocumentEditor({
      elements: () => [options.root.value, ...(options.companions?.() ?? [])],
      order: () => options.windowEntry().order,
      commandFor,
    });
  });
  onBeforeUnmount(() => {
    unregister?.();
    unregister = null;
  });
}
