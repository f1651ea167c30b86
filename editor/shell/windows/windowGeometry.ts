// Where a floating window first appears, how a title-bar drag snaps to the workspace's
// edges and how a resize handle changes its rectangle. Pure, so the window component
// only forwards pointer positions and draws the result.

export type WindowMode = 'normal' | 'maximised' | 'left-half' | 'right-half';
export type MountPosition = 'cascade' | 'right' | 'center';
export type SnapTarget = 'left' | 'top' | 'bottom' | 'right' | null;
export type ResizeEdge = 'n' | 's' | 'e' | 'w' | 'ne' | 'nw' | 'se' | 'sw';

export interface WindowRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface ViewportSize {
  width: number;
  height: number;
}

export const DEFAULT_WIDTH = 400;
export const DEFAULT_HEIGHT = 300;
export const MIN_WIDTH = 100;
export const MIN_HEIGHT = 80;
/** Within this many pixels of a side edge the pointer snaps the window to that half. */
const SIDE_SNAP = 4;
/** Within this many pixels of the top or bottom the pointer snaps the window to full size. */
const END_SNAP = 40;
/** A restored window keeps at least this much of its title bar to the left of the pointer. */
const GRAB_KEEP = 70;
const PLACED_TOP = 70;
const PLACED_MARGIN = 120;
const RESTORED_MIN_TOP = 20;

export interface PlacementInput {
  width?: number;
  height?: number;
  startMaximized: boolean;
  narrow: boolean;
  mountPosition: MountPosition;
  /** Cascade slot 0..4. */
  slot: number;
  viewport: ViewportSize;
  /** Height of the frame's open bottom panel, 0 when none is open. */
  bottomPanel: number;
}

export interface Placement {
  mode: WindowMode;
  rect: WindowRect;
}

/** The initial mode and rectangle of a window. */
export function initialPlacement(input: PlacementInput): Placement {
  const width = input.width || DEFAULT_WIDTH;
  const height = input.height || DEFAULT_HEIGHT;
  const unplaced: WindowRect = { left: 100, top: 100, width, height };
  if (input.startMaximized || input.narrow) return { mode: 'maximised', rect: unplaced };
  if (input.mountPosition === 'cascade') {
    const offset = 20 * input.slot + 30;
    return { mode: 'normal', rect: { ...unplaced, left: offset, top: offset } };
  }
  // A tall bottom panel in a short window would leave no height at all; the window
  // keeps at least the height a resize could shrink it to.
  const placedHeight = Math.max(MIN_HEIGHT, input.viewport.height - PLACED_MARGIN - input.bottomPanel);
  const left = input.mountPosition === 'right'
    ? input.viewport.width - width - 20
    : (input.viewport.width - width) / 2;
  return { mode: 'normal', rect: { left, top: PLACED_TOP, width, height: placedHeight } };
}

export interface SnappedPointer {
  x: number;
  y: number;
  target: SnapTarget;
}

/** Clamps the pointer of a title-bar drag and names the edge it would snap to. */
export function snapPointer(x: number, y: number, viewport: ViewportSize): SnappedPointer {
  let target: SnapTarget = null;
  if (x < SIDE_SNAP) { x = 0; target = 'left'; }
  if (y < END_SNAP) { y = END_SNAP; target = 'top'; }
  if (y > viewport.height - END_SNAP) { y = viewport.height - END_SNAP; target = 'bottom'; }
  if (x > viewport.width - SIDE_SNAP) { x = viewport.width; target = 'right'; }
  return { x, y, target };
}

/** The grab offset of a maximised or half window that a drag restores under the pointer. */
export function restoredGrab(width: number, pointerX: number, pointerY: number): { x: number; y: number } {
  return { x: Math.min(width - GRAB_KEEP, pointerX), y: pointerY };
}

/** What dropping a drag on `target` makes of the window; null leaves it as it is. */
export function dropOnTarget(target: SnapTarget, rect: WindowRect): Placement | null {
  switch (target) {
    case 'top':
    case 'bottom':
      return { mode: 'maximised', rect };
    case 'left':
      return { mode: 'left-half', rect: { ...rect, left: 0, top: 0 } };
    case 'right':
      return { mode: 'right-half', rect: { ...rect, top: 0 } };
    default:
      return null;
  }
}

/** The rectangle of a normal window after it is restored from any other mode. */
export function restoredRect(rect: WindowRect): WindowRect {
  return { ...rect, top: Math.max(rect.top, RESTORED_MIN_TOP) };
}

/** The rectangle while a handle is dragged by dx, dy from where the resize started. */
export function resizeRect(edge: ResizeEdge, start: WindowRect, dx: number, dy: number): WindowRect {
  const next = { ...start };
  if (edge.includes('e')) next.width = Math.max(MIN_WIDTH, start.width + dx);
  if (edge.includes('w')) {
    next.width = Math.max(MIN_WIDTH, start.width - dx);
    next.left = start.left + start.width - next.width;
  }
  if (edge.includes('s')) next.height = Math.max(MIN_HEIGHT, start.height + dy);
  if (edge.includes('n')) {
    next.height = Math.max(MIN_HEIGHT, start.height - dy);
    next.top = start.top + start.height - next.height;
  }
  return next;
}

export const RESIZE_EDGES: readonly ResizeEdge[] = ['n', 's', 'e', 'w', 'ne', 'nw', 'se', 'sw'];
