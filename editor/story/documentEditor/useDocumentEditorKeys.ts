// Ctrl/Cmd+S, Ctrl/Cmd+Z and Ctrl/Cmd+Shift+Z for a document editor while it is mounted.
import { onBeforeUnmount, onMounted, type Ref } from 'vue';
import { registerDocumentEditor, type DocumentCommandHandlers } from './documentKeyRouting';

export interface DocumentEditorKeyOptions extends DocumentCommandHandlers {
  /** The editor's root element (a template ref). */
  root: Ref<Element | null>;
  /** The editor's window record (its `fileEntry`); its order tells the front-most window. */
  windowEntry(): { order: number };
}

export function useDocumentEditorKeys(options: DocumentEditorKeyOptions): void {
  let unregister: (() => void) | null = null;
  onMounted(() => {
    unregister = registerDocumentEditor({
      element: () => options.root.value,
      order: () => options.windowEntry().order,
      save: options.save,
      undo: options.undo,
      redo: options.redo,
    });
  });
  onBeforeUnmount(() => {
    unregister?.();
    unregister = null;
  });
}
