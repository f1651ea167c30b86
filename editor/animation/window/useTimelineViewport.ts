// The visible part of the timeline: its scroll, the zoom that keeps the clip filling the
// view, the navigator thumb and the ruler.

import { computed, onBeforeUnmount, ref, watch } from 'vue';
import type { AnimationTimeline } from './useAnimationTimeline';
import { CONTENT_END_PX, fittedZoom, rulerTicks } from './timelineMath';
import { useWindowDrag } from './windowDrag';

const NAV_MIN = 0.02;

export function useTimelineViewport(timeline: AnimationTimeline, getDurationMs: () => number) {
  const scrollEl = ref<HTMLElement | null>(null);
  const navEl = ref<HTMLElement | null>(null);
  const scrollLeft = ref(0);
  const viewportPx = ref(1);
  const drag = useWindowDrag();

  const contentWidth = computed(() => timeline.msToPx(getDurationMs()) + CONTENT_END_PX);
  const ticks = computed(() => rulerTicks(getDurationMs(), timeline.pxPerMs.value));

  const observer = typeof ResizeObserver === 'undefined'
    ? null
    : new ResizeObserver(() => { viewportPx.value = Math.max(1, scrollEl.value?.clientWidth ?? 1); });
  watch(scrollEl, (el, old) => {
    if (old) observer?.unobserve(old);
    if (el) {
      observer?.observe(el);
      viewportPx.value = Math.max(1, el.clientWidth);
    }
  });
  onBeforeUnmount(() => observer?.disconnect());

  watch([viewportPx, getDurationMs], () => {
    timeline.setZoom(fittedZoom(timeline.pxPerMs.value, viewportPx.value, getDurationMs()));
  }, { immediate: true });

  function onScroll(): void {
    scrollLeft.value = scrollEl.value?.scrollLeft ?? 0;
  }

  function scrollTo(left: number): void {
    const max = Math.max(0, contentWidth.value - viewportPx.value);
    const clamped = Math.min(max, Math.max(0, left));
    if (scrollEl.value) scrollEl.value.scrollLeft = clamped;
    scrollLeft.value = clamped;
  }

  const navLeftPct = computed(() => (scrollLeft.value / contentWidth.value) * 100);
  const navWidthPct = computed(() => Math.min(100, Math.max(NAV_MIN * 100, (viewportPx.value / contentWidth.value) * 100)));

  function onNavPanStart(event: MouseEvent): void {
    const start = scrollLeft.value;
    const width = navEl.value?.clientWidth || 1;
    drag.start(event, (dx) => scrollTo(start + (dx / width) * contentWidth.value));
  }

  function onNavResizeStart(side: 'left' | 'right', event: MouseEvent): void {
    const width = navEl.value?.clientWidth || 1;
    const startFraction = navWidthPct.value / 100;
    const leftMs = scrollLeft.value / timeline.pxPerMs.value;
    const rightMs = (scrollLeft.value + viewportPx.value) / timeline.pxPerMs.value;
    drag.start(event, (dx) => {
      const change = (side === 'right' ? dx : -dx) / width;
      const fraction = Math.min(1, Math.max(NAV_MIN, startFraction + change));
      const duration = getDurationMs();
      if (!(duration > 0)) return;
      timeline.setZoom(viewportPx.value / fraction / duration);
      scrollTo(side === 'right' ? timeline.msToPx(leftMs) : timeline.msToPx(rightMs) - viewportPx.value);
    });
  }

  function pointerMs(event: MouseEvent, target: HTMLElement): number {
    return timeline.pxToMs(event.clientX - target.getBoundingClientRect().left);
  }

  function onRulerMouseDown(event: MouseEvent): void {
    if (event.button !== 0) return;
    const target = event.currentTarget as HTMLElement;
    timeline.seekMs(pointerMs(event, target));
    drag.start(event, (_dx, _dy, e) => timeline.seekMs(pointerMs(e, target)));
  }

  return {
    scrollEl, navEl, scrollLeft, viewportPx, contentWidth, onScroll, navLeftPct, navWidthPct,
    onNavPanStart, onNavResizeStart, ticks, onRulerMouseDown,
  };
}
