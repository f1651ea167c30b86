// The node the author is editing right now (dragging it on the canvas, typing into the
// inspector) is drawn on a layer of its own: a frame of that edit then repaints the one node,
// not the thousands around it. A layer keeps the scale it was drawn at, so the hint lasts only
// as long as the edit and is dropped when the zoom changes, and the node is drawn sharp again.
import { reactive, readonly, ref } from 'vue';

const hinted = ref<string | null>(null);
const hintedIdView = readonly(hinted);
// The same id as a set that each canvas node asks by its own id: a new hint then re-renders
// the node that gets it and the node that loses it, not every node that reads the id.
const hintedKeys = reactive(new Set<string>());

function setHint(id: string | null): void {
  if (hinted.value === id) return;
  if (hinted.value !== null) hintedKeys.delete(hinted.value);
  hinted.value = id;
  if (id !== null) hintedKeys.add(id);
}

/** Whether the node is the one drawn on its own layer. */
export function isHinted(id: string): boolean {
  return hintedKeys.has(id);
}

export function useLayerHint() {
  return {
    /** The id of the node drawn on its own layer, or null. */
    hintedId: hintedIdView,
    hint(id: string | null): void {
      setHint(id);
    },
    clear(): void {
      setHint(null);
    },
  };
}
