// The node the author is editing right now (dragging it on the canvas, typing into the
// inspector) is drawn on a layer of its own: a frame of that edit then repaints the one node,
// not the thousands around it. A layer keeps the scale it was drawn at, so the hint lasts only
// as long as the edit and is dropped when the zoom changes, and the node is drawn sharp again.
import { readonly, ref } from 'vue';

const hinted = ref<string | null>(null);

export function useLayerHint() {
  return {
    /** The id of the node drawn on its own layer, or null. */
    hintedId: readonly(hinted),
    hint(id: string | null): void {
      hinted.value = id;
    },
    clear(): void {
      hinted.value = null;
    },
  };
}
