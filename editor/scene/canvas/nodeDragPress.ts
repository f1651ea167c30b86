// A left press on a node: reports the press, then every pointer move (screen px since the
// last one) until the button is released anywhere in the window.

/**
 * Sends the pointer's events to `element` until it is released. A captured pointer's moves go
 * to it without the browser looking for what lies under the pointer, which over a stage of
 * thousands of nodes is the costliest part of a move.
 */
export function capturePointer(element: Element, pointerId: number): void {
  try {
    element.setPointerCapture?.(pointerId);
  } catch {
    // A pointer the browser does not know (an event made by a script) has nothing to capture.
  }
}

export function followPointer(start: PointerEvent, move: (dx: number, dy: number, event: PointerEvent) => void): void {
  let lastX = start.clientX;
  let lastY = start.clientY;
  if (start.target instanceof Element) capturePointer(start.target, start.pointerId);
  const onMove = (event: PointerEvent) => {
    const dx = event.clientX - lastX;
    const dy = event.clientY - lastY;
    lastX = event.clientX;
    lastY = event.clientY;
    if (dx !== 0 || dy !== 0) move(dx, dy, event);
  };
  const onUp = () => {
    window.removeEventListener('pointermove', onMove);
    window.removeEventListener('pointerup', onUp);
    window.removeEventListener('pointercancel', onUp);
  };
  window.addEventListener('pointermove', onMove);
  window.addEventListener('pointerup', onUp);
  window.addEventListener('pointercancel', onUp);
}
