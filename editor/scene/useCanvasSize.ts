import { ref, type Ref } from 'vue';

// One stage size for the whole editor: the scene window sets it from the project's display
// settings when it opens a scene, and every canvas, inspector and tree reads it.
const canvasW = ref(1280);
const canvasH = ref(720);

export function useCanvasSize(): { canvasW: Ref<number>; canvasH: Ref<number> } {
  return { canvasW, canvasH };
}
