// Where the selected node's wrapper sits on the stage: its size and the matrix that maps it
// there, composed over the chain of offset parents up to the stage.
import { onBeforeUnmount, ref, watch, type Ref } from 'vue';
import { oncePerFrame } from '../../shell/oncePerFrame';
import { useSceneEditStore } from '../sceneEditStore';
import { ROOT_ID } from '../sceneTypes';

export interface OverlayGeometry { width: number; height: number; matrix: [number, number, number, number, number, number] }

function cssEscape(id: string): string {
  return typeof CSS !== 'undefined' && CSS.escape ? CSS.escape(id) : id.replace(/["\\]/g, '\\$&');
}

/** The wrapper's geometry relative to the stage, or null when the chain does not reach it. */
export function measureWrapper(stage: HTMLElement, wrapper: HTMLElement): OverlayGeometry | null {
  let matrix = new DOMMatrix();
  let element: HTMLElement | null = wrapper;
  while (element && element !== stage) {
    const style = getComputedStyle(element);
    const [ox, oy] = style.transformOrigin.split(' ').map((part) => parseFloat(part) || 0);
    const own = style.transform && style.transform !== 'none' ? new DOMMatrix(style.transform) : new DOMMatrix();
    const step = new DOMMatrix().translate(element.offsetLeft, element.offsetTop).translate(ox, oy).multiply(own).translate(-ox, -oy);
    matrix = step.multiply(matrix);
    element = element.offsetParent as HTMLElement | null;
  }
  if (element !== stage) return null;
  return { width: wrapper.offsetWidth, height: wrapper.offsetHeight, matrix: [matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f] };
}

export function useOverlayGeometry(canvasW: Ref<number>, canvasH: Ref<number>) {
  const store = useSceneEditStore();
  const canvasStageEl = ref<HTMLElement | null>(null);
  const overlayGeometry = ref<OverlayGeometry | null>(null);
  let observer: ResizeObserver | null = null;
  let observed: Element | null = null;

  function wrapperOf(stage: HTMLElement, id: string): HTMLElement | null {
    return stage.querySelector<HTMLElement>(`[data-wrapper-id="${cssEscape(id)}"]`);
  }

  function compute(): void {
    const stage = canvasStageEl.value;
    const id = store.selectedId;
    const wrapper = stage && id && id !== ROOT_ID ? wrapperOf(stage, id) : null;
    if (wrapper !== observed) {
      observer?.disconnect();
      observed = wrapper;
      if (wrapper && typeof ResizeObserver !== 'undefined') {
        observer = new ResizeObserver(() => frame.request());
        observer.observe(wrapper);
      }
    }
    overlayGeometry.value = stage && wrapper ? measureWrapper(stage, wrapper) : null;
  }

  // Measuring reads layout: it runs once in the next frame however many edits asked for it,
  // after Vue has patched the stage for all of them.
  const frame = oncePerFrame(compute);
  watch([() => store.revision, () => store.selectedId, canvasW, canvasH, canvasStageEl], () => frame.request(), { immediate: true, flush: 'post' });
  onBeforeUnmount(() => {
    frame.cancel();
    observer?.disconnect();
  });

  return { canvasStageEl, overlayGeometry, recompute: compute };
}
