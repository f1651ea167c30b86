// A drag that follows the pointer over the whole page until the button is released.

import { onBeforeUnmount } from 'vue';

export function useWindowDrag() {
  let stopCurrent: (() => void) | null = null;

  function start(event: MouseEvent, onMove: (dx: number, dy: number, e: MouseEvent) => void, onEnd?: (moved: boolean, e: MouseEvent) => void): void {
    stopCurrent?.();
    const x0 = event.clientX;
    const y0 = event.clientY;
    let moved = false;
    const move = (e: MouseEvent): void => {
      const dx = e.clientX - x0;
      const dy = e.clientY - y0;
      if (Math.abs(dx) > 2 || Math.abs(dy) > 2) moved = true;
      onMove(dx, dy, e);
    };
    const up = (e: MouseEvent): void => {
      stopCurrent?.();
      onEnd?.(moved, e);
    };
    stopCurrent = () => {
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
      stopCurrent = null;
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
  }

  onBeforeUnmount(() => stopCurrent?.());
  return { start };
}
