// Snapping of moved and resized nodes to the stage and parent edges.

/** Screen px within which an edge snaps; divided by the zoom for scene px. */
export const SNAP_THRESHOLD = 8;

/** The smallest (target - value) below the threshold over every pair; the first pair wins a tie; 0 when none. */
export function snapDelta(values: readonly number[], targets: readonly number[], threshold: number): number {
  let best = 0;
  let bestDistance = Infinity;
  for (const value of values) {
    for (const target of targets) {
      const delta = target - value;
      const distance = Math.abs(delta);
      if (distance < threshold && distance < bestDistance) {
        best = delta;
        bestDistance = distance;
      }
    }
  }
  return best;
}

export function snapValue(value: number, targets: readonly number[], threshold: number): number {
  return value + snapDelta([value], targets, threshold);
}

/** How far a rectangle moves so that one of its edges or its centre meets a target, per axis. */
export function snapMoveRect(
  w: number, h: number, x: number, y: number,
  targetsX: readonly number[], targetsY: readonly number[], zoom: number,
): { dx: number; dy: number } {
  const threshold = SNAP_THRESHOLD / zoom;
  return {
    dx: snapDelta([x, x + w / 2, x + w], targetsX, threshold),
    dy: snapDelta([y, y + h / 2, y + h], targetsY, threshold),
  };
}
