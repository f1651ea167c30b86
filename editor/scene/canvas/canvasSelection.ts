// Which node the canvas draws as selected, asked node by node: a drawn node follows only
// whether it is the one selected, so a new selection renders again the node it left and the
// node it took instead of every node of the stage (each of which would otherwise see a new
// selected id among its props).
import { inject, provide, reactive, watch, type InjectionKey } from 'vue';

export interface CanvasSelection {
  has(id: string): boolean;
}

const CANVAS_SELECTION: InjectionKey<CanvasSelection> = Symbol('canvasSelection');
const NO_SELECTION: CanvasSelection = { has: () => false };

/** Gives the nodes drawn below the selection that `selectedId` names. */
export function provideCanvasSelection(selectedId: () => string | null): void {
  // A reactive set follows each id asked of it by itself; emptied whole, it would tell all.
  const selected = reactive(new Set<string>());
  watch(selectedId, (id) => {
    for (const held of [...selected]) if (held !== id) selected.delete(held);
    if (id !== null) selected.add(id);
  }, { immediate: true, flush: 'sync' });
  provide(CANVAS_SELECTION, selected);
}

/** Draws no node below as selected: a scene instance's content, whose ids are not the stage's. */
export function provideNoSelection(): void {
  provide(CANVAS_SELECTION, NO_SELECTION);
}

export function useCanvasSelection(): CanvasSelection {
  return inject(CANVAS_SELECTION, NO_SELECTION);
}
