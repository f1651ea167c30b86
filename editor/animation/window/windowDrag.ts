// A drag measured from its press point, over the whole page, ended with the component.

import { onBeforeUnmount } from 'vue';
import { trackMouseDrag } from '../../shell/windows/windowDrag';
import { CLICK_TOLERANCE_PX } from './keyframeEditing';

export function useWindowDrag() {
  let stopCurrent: (() => void) | null = null;

  /** `moved` turns true once the pointer has gone more than the click tolerance either way. */
  function start(
    event: MouseEvent,
    onMove: (dx: number, dy: number, e: MouseEvent) => void,
    onEnd?: (moved: boolean, e: MouseEvent) => void,
  ): void {
    stopCurrent?.();
    const x0 = event.clientX;
    const y0 = event.clientY;
    let moved = false;
    stopCurrent = trackMouseDrag((e) => {
      const dx = e.clientX - x0;
      const dy = e.clientY - y0;
      if (Math.abs(dx) > CLICK_TOLERANCE_PX || Math.abs(dy) > CLICK_TOLERANCE_PX) moved = true;
      onMove(dx, dy, e);
    }, (e) => {
      stopCurrent = null;
      onEnd?.(moved, e);
    });
  }

  onBeforeUnmount(() => stopCurrent?.());
  return { start };
}
