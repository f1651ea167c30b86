export interface Rect {
  left: number;
  top: number;
  width: number;
  height: number;
}

const GAP = 8;

/**
 * Above the element and centred on it, kept 8 pixels from the window's sides; below the
 * element when there is no room above. Returns page coordinates (scroll offsets added).
 */
export function placeTooltip(element: Rect, tooltip: { width: number; height: number }, viewportWidth: number, scroll: { x: number; y: number }) {
  let top = element.top - tooltip.height - GAP;
  let left = element.left + element.width / 2 - tooltip.width / 2;
  left = Math.max(GAP, Math.min(left, viewportWidth - tooltip.width - GAP));
  if (top < GAP) top = element.top + element.height + GAP;
  return { left: left + scroll.x, top: top + scroll.y };
}
