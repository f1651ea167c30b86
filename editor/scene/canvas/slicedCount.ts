// How many items of a growing list to draw: all of them after an edit of a few, and after a
// jump of many (a scene just opened, a big paste) one slice more per frame, so the window
// shows and answers at once and fills in as the slices come. Each slice is sized from what
// the one before cost to make, so a frame's own work stays within a budget on a slow or busy
// machine too.
import { nextTick, onScopeDispose, ref, watch, type Ref } from 'vue';

/** Items drawn per frame at most while a list fills in. */
export const STAGE_SLICE = 400;
/** The time wanted for making one slice (ms). */
export const SLICE_BUDGET = 100;
const SMALLEST_SLICE = 10;
/** The first slice of a jump, small so that the window shows soonest; the next ones grow to the budget. */
const FIRST_SLICE = 50;

/** The next slice's size after one of `size` items took `spentMs` to make. */
export function nextSliceSize(size: number, spentMs: number, largest: number): number {
  if (!(spentMs > 0)) return largest;
  return Math.max(Math.min(SMALLEST_SLICE, largest), Math.min(largest, Math.round((size * SLICE_BUDGET) / spentMs)));
}

export function useSlicedCount(total: () => number, slice = STAGE_SLICE): Readonly<Ref<number>> {
  const made = ref(Math.min(total(), slice));
  let frame = 0;
  let size = Math.min(slice, FIRST_SLICE);

  function schedule(): void {
    if (made.value < total() && frame === 0) frame = requestAnimationFrame(step);
  }

  function step(): void {
    frame = 0;
    const before = made.value;
    const started = performance.now();
    made.value = Math.min(total(), made.value + size);
    // Vue makes the slice's items before this resolves.
    void nextTick(() => {
      if (made.value > before) size = nextSliceSize(made.value - before, performance.now() - started, slice);
      schedule();
    });
  }

  function follow(now: number, before: number): void {
    const allDrawn = made.value >= before;
    // An edit of a few items (or a removal) shows at once; a jump shows its first slice at once.
    if (allDrawn && now - before <= slice) made.value = now;
    else if (allDrawn) made.value = Math.min(now, made.value + size);
    else made.value = Math.min(made.value, now);
    schedule();
  }

  watch(total, follow);
  schedule();
  onScopeDispose(() => {
    if (frame !== 0) cancelAnimationFrame(frame);
  });
  return made;
}
