/**
 * Coalesces requests for `task` into one call in the next animation frame: work that reads
 * layout (scrolling to an end, measuring an overlay) then costs one layout per frame, however
 * many changes asked for it in between. The frame callback runs after Vue has patched the DOM
 * for everything queued before it, so the task sees the last change.
 */
export interface FrameTask {
  request(): void;
  cancel(): void;
}

type Schedule = (callback: () => void) => number;
type Unschedule = (handle: number) => void;

export function oncePerFrame(
  task: () => void,
  schedule: Schedule = (callback) => requestAnimationFrame(callback),
  unschedule: Unschedule = (handle) => cancelAnimationFrame(handle),
): FrameTask {
  let pending: number | null = null;
  return {
    request(): void {
      if (pending !== null) return;
      pending = schedule(() => {
        pending = null;
        task();
      });
    },
    cancel(): void {
      if (pending === null) return;
      unschedule(pending);
      pending = null;
    },
  };
}
