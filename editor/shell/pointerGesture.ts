// Whether a pointer is held down on the page: a drag, a marquee or a resize is under way, and
// work that can wait (keeping a draft) waits until it ends rather than stall one of its moves.

const held = new Set<number>();
const waiting = new Set<() => void>();
let listening = false;

function released(event: PointerEvent): void {
  held.delete(event.pointerId);
  if (held.size === 0) runWaiting();
}

function runWaiting(): void {
  const ready = [...waiting];
  waiting.clear();
  for (const run of ready) run();
}

/** Starts following the page's pointers; a gesture begun before this is not seen. */
export function followPointers(): void {
  if (listening || typeof window === 'undefined' || typeof window.addEventListener !== 'function') return;
  listening = true;
  // Seen before any handler of the page can stop them.
  window.addEventListener('pointerdown', (event) => held.add(event.pointerId), { capture: true });
  window.addEventListener('pointerup', released, { capture: true });
  window.addEventListener('pointercancel', released, { capture: true });
  // A window that loses the focus (another window raised over a drag) may never see the release.
  window.addEventListener('blur', () => {
    held.clear();
    runWaiting();
  });
}

/** True while a pointer is held down on the page. */
export function pointerHeld(): boolean {
  followPointers();
  return held.size > 0;
}

/** Runs `run` once no pointer is held down: at once, or when the last one is released. Returns its cancel. */
export function whenPointerReleased(run: () => void): () => void {
  if (!pointerHeld()) {
    run();
    return () => {};
  }
  waiting.add(run);
  return () => waiting.delete(run);
}
