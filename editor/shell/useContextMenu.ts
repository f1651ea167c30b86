import { markRaw, reactive } from 'vue';
import { drawnEntryCount, type ContextMenuItem } from './contextMenuItems';
import { menuHeight, placeMenu, placeMenuBelow } from './contextMenuPlacement';
import { runKey } from './commandTable';
import { CLOSE_KEYS } from './shellKeys';

export type { ContextMenuItem } from './contextMenuItems';

export interface ContextMenuState {
  visible: boolean;
  x: number;
  y: number;
  items: ContextMenuItem[];
  activeSubmenu: number | null;
  searchable: boolean;
}

export interface ContextMenuOptions {
  searchable?: boolean;
}

const state: ContextMenuState = reactive({
  visible: false,
  x: 0,
  y: 0,
  items: [],
  activeSubmenu: null,
  searchable: false,
});

function viewport() {
  return { width: window.innerWidth, height: window.innerHeight };
}

// Items carry icon components and callbacks; they are shown, never observed.
function show(point: { x: number; y: number }, items: ContextMenuItem[], searchable: boolean): void {
  Object.assign(state, { x: point.x, y: point.y, items: markRaw([...items]), searchable, activeSubmenu: null, visible: true });
}

function openContextMenu(x: number, y: number, items: ContextMenuItem[], options: ContextMenuOptions = {}): void {
  const searchable = options.searchable ?? false;
  show(placeMenu(x, y, menuHeight(drawnEntryCount(items), searchable), viewport()), items, searchable);
}

function openContextMenuBelow(element: Element, items: ContextMenuItem[], options: ContextMenuOptions = {}): void {
  const searchable = options.searchable ?? false;
  const box = element.getBoundingClientRect();
  show(placeMenuBelow(box, menuHeight(drawnEntryCount(items), searchable), viewport()), items, searchable);
}

function closeContextMenu(): void {
  state.visible = false;
  state.activeSubmenu = null;
}

// Installed once for the page's life: any click that reaches the window, or Escape, closes the menu.
if (typeof window !== 'undefined') {
  window.addEventListener('click', () => {
    if (state.visible) closeContextMenu();
  });
  window.addEventListener('keydown', (event) => {
    if (state.visible) runKey(CLOSE_KEYS, event, () => ({ close: closeContextMenu }), true);
  });
}

export function useContextMenu() {
  return { state, openContextMenu, openContextMenuBelow, closeContextMenu };
}
