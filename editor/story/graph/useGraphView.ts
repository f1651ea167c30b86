// The pan and zoom of the chapter canvas and the canvas's size on screen.
import { onBeforeUnmount, onMounted, reactive, ref, type Ref } from 'vue';
import {
  ZOOM_BUTTON_FACTOR, canvasToGraph, resetView, zoomAbout, type Point, type View,
} from './graphGeometry';

export function useGraphView(canvas: Ref<Element | null>) {
  const view = reactive<View>({ panX: 0, panY: 0, zoom: 1 });
  const size = reactive({ width: 0, height: 0 });
  const observer = ref<ResizeObserver | null>(null);

  function measure(): void {
    const box = canvas.value?.getBoundingClientRect();
    if (!box) return;
    size.width = box.width;
    size.height = box.height;
  }

  onMounted(() => {
    measure();
    if (typeof ResizeObserver === 'undefined' || !canvas.value) return;
    observer.value = new ResizeObserver(measure);
    observer.value.observe(canvas.value);
  });
  onBeforeUnmount(() => observer.value?.disconnect());

  const set = (next: View) => Object.assign(view, next);

  /** A pointer position relative to the canvas's corner. */
  function canvasPoint(event: { clientX: number; clientY: number }): Point {
    const box = canvas.value?.getBoundingClientRect();
    return { x: event.clientX - (box?.left ?? 0), y: event.clientY - (box?.top ?? 0) };
  }

  return {
    view,
    size,
    canvasPoint,
    graphPoint: (event: { clientX: number; clientY: number }) => canvasToGraph(canvasPoint(event), view),
    zoomAt: (point: Point, zoom: number) => set(zoomAbout(view, point, zoom)),
    zoomBy: (factor: number) => set(zoomAbout(view, { x: size.width / 2, y: size.height / 2 }, view.zoom * factor)),
    zoomIn: () => set(zoomAbout(view, { x: size.width / 2, y: size.height / 2 }, view.zoom * ZOOM_BUTTON_FACTOR)),
    zoomOut: () => set(zoomAbout(view, { x: size.width / 2, y: size.height / 2 }, view.zoom / ZOOM_BUTTON_FACTOR)),
    reset(start: Point | null): void {
      measure();
      set(resetView(start, size.width, size.height));
    },
    set,
  };
}

export type GraphView = ReturnType<typeof useGraphView>;
