// A left press on a node: reports the press, then every pointer move (screen px since the
// last one) until the button is released anywhere in the window.

export function followPointer(start: PointerEvent, move: (dx: number, dy: number, event: PointerEvent) => void): void {
  let lastX = start.clientX;
  let lastY = start.clientY;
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
