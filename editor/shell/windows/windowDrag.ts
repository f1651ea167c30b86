/**
 * Follows a mouse gesture with window-wide listeners that exist only while it lasts.
 * Answers the function that ends it early (a component going away mid-drag).
 */
export function trackMouseDrag(onMove: (event: MouseEvent) => void, onUp: (event: MouseEvent) => void = () => undefined): () => void {
  const end = () => {
    window.removeEventListener('mousemove', onMove);
    window.removeEventListener('mouseup', up);
  };
  const up = (event: MouseEvent) => {
    end();
    onUp(event);
  };
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', up);
  return end;
}
