export interface AnchorBox {
  left: number;
  top: number;
  bottom: number;
}

export interface Size {
  width: number;
  height: number;
}

const GAP = 4;

/** Where a popover first opens: 4 pixels below its anchor, at the anchor's left edge. */
export function initialPopoverPosition(anchor: AnchorBox): { left: number; top: number } {
  return { left: anchor.left, top: anchor.bottom + GAP };
}

/**
 * The measured popover kept inside the window: shifted left when it would cross the right
 * edge (never past 4 pixels from the left), and moved above the anchor when it would end
 * less than 4 pixels above the bottom.
 */
export function placePopover(anchor: AnchorBox, popover: Size, viewport: Size): { left: number; top: number } {
  const left = Math.max(GAP, Math.min(anchor.left, viewport.width - popover.width - GAP));
  let top = anchor.bottom + GAP;
  if (top + popover.height > viewport.height - GAP) top = Math.max(GAP, anchor.top - popover.height - GAP);
  return { left, top };
}
