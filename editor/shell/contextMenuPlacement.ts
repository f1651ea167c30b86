/** Sizes the placement assumes before the menu is drawn. */
export const MENU_WIDTH = 180;
export const ENTRY_HEIGHT = 34;
export const MENU_PADDING = 16;
export const SEARCH_HEIGHT = 44;
const SUBMENU_GAP = 4;
const SUBMENU_MARGIN = 8;

export interface Viewport {
  width: number;
  height: number;
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface Point {
  x: number;
  y: number;
}

export function menuHeight(entryCount: number, searchable = false): number {
  return ENTRY_HEIGHT * entryCount + MENU_PADDING + (searchable ? SEARCH_HEIGHT : 0);
}

/**
 * Keeps the menu's corner inside the window. A menu taller than the window starts at its top
 * edge (and scrolls) rather than above it, where its first entries could not be reached.
 */
export function placeMenu(x: number, y: number, height: number, viewport: Viewport, width = MENU_WIDTH): Point {
  return {
    x: Math.max(0, Math.min(x, viewport.width - width)),
    y: Math.max(0, Math.min(y, viewport.height - height)),
  };
}

export function placeMenuBelow(box: Box, height: number, viewport: Viewport): Point {
  return placeMenu(box.left, box.bottom + 6, height, viewport);
}

export interface SubmenuPlacement {
  /** Viewport position of the submenu's top-left corner. */
  left: number;
  top: number;
  openLeft: boolean;
}

/** Beside its parent entry: to the right when there is room, else to the left; lifted to fit the window. */
export function placeSubmenu(parent: Box, childCount: number, viewport: Viewport): SubmenuPlacement {
  const openLeft = viewport.width - parent.right < MENU_WIDTH;
  const left = openLeft ? Math.max(0, parent.left - SUBMENU_GAP - MENU_WIDTH) : parent.right + SUBMENU_GAP;
  const height = ENTRY_HEIGHT * childCount + MENU_PADDING;
  const top = viewport.height - parent.top >= height
    ? parent.top - SUBMENU_GAP
    : parent.top + Math.max(SUBMENU_MARGIN - parent.top, viewport.height - SUBMENU_MARGIN - height - parent.top);
  return { left, top, openLeft };
}
