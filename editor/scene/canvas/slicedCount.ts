// How many items of a growing list to draw: all of them after an edit of a few, and after a
// jump of many (a scene just opened, a big paste) one slice more per frame, so the window
// shows and answers at once and fills in as the slices come.
import { onScopeDispose, ref, watch, type Ref } from 'vue';

/** Items drawn per frame while a list fills in. */
export const STAGE_SLICE = 200;

export function useSlicedCount(total: () => number, slice = STAGE_SLICE): Readonly<Ref<number>> {
  const made = ref(Math.min(total(), slice));
  let frame = 0;

  function step(): void {
    frame = 0;
    made.value = Math.min(total(), made.value + slice);
    if (made.value < total()) frame = requestAnimationFrame(step);
  }

  function follow(now: number, before: number): void {
    const allDrawn = made.value >= before;
    // An edit of a few items (or a removal) shows at once; a jump shows its first slice at once.
    if (allDrawn && now - before <= slice) made.value = now;
    else if (allDrawn) made.value = Math.min(now, made.value + slice);
    else made.value = Math.min(made.value, now);
    if (made.value < now && frame === 0) frame = requestAnimationFrame(step);
  }

  watch(total, follow);
  if (made.value < total()) frame = requestAnimationFrame(step);
  onScopeDispose(() => {
    if (frame !== 0) cancelAnimationFrame(frame);
  });
  return made;
}
