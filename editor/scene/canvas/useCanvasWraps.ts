// The wrapper layers the canvas hands to its top-level nodes: the image masks of the scene.
// The preview stylesheet's selection service supplies them once it is in; until then none.
import { computed, type ComputedRef } from 'vue';
import type { AnimatorLayer } from '../../animation';

export function useCanvasWraps(): ComputedRef<ReadonlyMap<string, AnimatorLayer[]>> {
  return computed(() => new Map<string, AnimatorLayer[]>());
}
