// A document editor's keys while it is mounted: its command table's shortcuts, or the
// shared document keys (save, undo, redo) over the handlers it gives.
import { onBeforeUnmount, onMounted, type Ref } from 'vue';
import { DOCUMENT_KEYS, commandForPress, type DocumentCommand, type DocumentKeyActions } from './documentCommands';
import { registerDocumentEditor } from './documentKeyRouting';
import type { DocumentKeyPress } from './documentKeys';

interface EditorPlace {
  /** The editor's root element (a template ref). */
  root: Ref<Element | null>;
  /** The editor's window record (its `fileEntry`); its order tells the front-most window. */
  windowEntry(): { order: number };
}

export type DocumentEditorKeyOptions<C> = EditorPlace & ({ commands: readonly DocumentCommand<C>[]; context: C } | DocumentKeyActions);

/** Finds what a press asks for in the table and binds it to the context; a disabled command's key is left alone. */
function bindTable<C>(commands: readonly DocumentCommand<C>[], context: C) {
  return (press: DocumentKeyPress, fromTextField: boolean) => {
    const command = commandForPress(commands, press, fromTextField);
    if (!command || command.enabled?.(context) === false) return null;
    return { id: command.id, run: () => command.run?.(context) };
  };
}

export function useDocumentEditorKeys<C>(options: DocumentEditorKeyOptions<C>): void {
  const commandFor = 'commands' in options ? bindTable(options.commands, options.context) : bindTable(DOCUMENT_KEYS, options);
  let unregister: (() => void) | null = null;
  onMounted(() => {
    unregister = registerDocumentEditor({
      element: () => options.root.value,
      order: () => options.windowEntry().order,
      commandFor,
    });
  });
  onBeforeUnmount(() => {
    unregister?.();
    unregister = null;
  });
}
