import { ref } from 'vue';
import type { DropPosition } from '../treeDrop';

/** The drag of a tree panel: the row being dragged, the row under the pointer and where it would land. */
export function useTreeDragState() {
  const draggedId = ref<string | null>(null);
  const dragOverId = ref<string | null>(null);
  const dragOverPos = ref<DropPosition>('inside');

  function onDragOver(id: string, position: DropPosition): void {
    // A row is never its own target.
    if (id === draggedId.value) return;
    dragOverId.value = id;
    dragOverPos.value = position;
  }

  function clearDrag(): void {
    draggedId.value = null;
    dragOverId.value = null;
    dragOverPos.value = 'inside';
  }

  return { draggedId, dragOverId, dragOverPos, onDragOver, clearDrag };
}
