// The open editor and tool windows of the project frame: which window a file opens in,
// the cascade slot a new window takes, and the stacking order. Pure over the list, so
// the store only holds the state.
import { editorTypeRow, extensionOf } from './fileTypes';
import { joinProjectPath } from './projectPath';
import type { OpenWindowEntry } from '../shell/windows/editorWindowHandle';

// The entry is the floating windows' contract with the editors in them; the project keeps the list.
export type { OpenWindowEntry };

export interface WindowList {
  windows: OpenWindowEntry[];
  /** The cascade slot the last opened window took, 0..4. */
  positionCounter: number;
}

export const CASCADE_SLOTS = 5;
/** Once orders reach this, raising a window first packs the orders down again. */
const RENUMBER_AT = 40;
const RENUMBER_FROM = 10;

/** Editor types that no double-click opens: they are edited elsewhere or only as text. */
const NOT_OPENED_DIRECTLY = new Set(['sceneScript', 'model', 'spineSkeleton', 'spineAtlas']);

export function highestOrder(windows: readonly OpenWindowEntry[]): number {
  return windows.reduce((highest, entry) => Math.max(highest, entry.order), 0);
}

function nextSlot(list: WindowList): number {
  list.positionCounter = (list.positionCounter + 1) % CASCADE_SLOTS;
  return list.positionCounter;
}

/**
 * Raises a window above all others, packing the orders when they have grown large. Maximised
 * and half-screen windows share one z-index and are drawn in list order, so the window also
 * moves to the end of the list.
 */
export function moveWindowToFront(list: WindowList, id: string): void {
  const index = list.windows.findIndex((candidate) => candidate.id === id);
  if (index < 0) return;
  const entry = list.windows[index];
  if (index !== list.windows.length - 1) {
    list.windows.splice(index, 1);
    list.windows.push(entry);
  }
  let highest = highestOrder(list.windows);
  if (entry.order === highest) return;
  if (highest >= RENUMBER_AT) {
    const sorted = [...list.windows].sort((a, b) => a.order - b.order);
    sorted.forEach((window, index) => { window.order = RENUMBER_FROM + index; });
    highest = highestOrder(list.windows);
  }
  entry.order = highest + 1;
}

export interface OpenFileOptions {
  asText: boolean;
  isEditorTypeEnabled: (editorType: string) => boolean;
  newId?: () => string;
}

/** Opens a file in its editor's window, or in a text window; some types open only as text. */
export function openFileWindow(list: WindowList, path: string[], options: OpenFileOptions): void {
  const extension = extensionOf(path[path.length - 1] ?? '');
  const row = extension === '' ? undefined : editorTypeRow(extension);
  if (!options.asText && row && (NOT_OPENED_DIRECTLY.has(row.editorType) || !options.isEditorTypeEnabled(row.editorType))) return;
  const openPosition = nextSlot(list);

  if (options.asText || !row) {
    const id = joinProjectPath(path);
    if (list.windows.some((entry) => entry.id === id)) {
      moveWindowToFront(list, id);
      return;
    }
    list.windows.push({
      id, path: [...path], extension: 'txt', editorType: 'text', singleton: false,
      order: highestOrder(list.windows) + 1, openPosition,
    });
    return;
  }

  if (row.singleton) {
    const existing = list.windows.find((entry) => entry.editorType === row.editorType);
    if (existing) {
      existing.path = [...path];
      existing.extension = extension;
      moveWindowToFront(list, existing.id);
      return;
    }
  }

  // A text window of the same file is not the file's editor, so it does not count here.
  const pathText = joinProjectPath(path);
  const same = list.windows.find((entry) => entry.editorType !== 'text' && joinProjectPath(entry.path) === pathText);
  if (same) {
    moveWindowToFront(list, same.id);
    return;
  }

  list.windows.push({
    id: (options.newId ?? (() => crypto.randomUUID()))(),
    path: [...path], extension, editorType: row.editorType, singleton: row.singleton,
    order: highestOrder(list.windows) + 1, openPosition,
  });
}

/** Opens a tool window by its id, or raises it when it is open. */
export function openToolWindow(list: WindowList, id: string): void {
  if (list.windows.some((entry) => entry.id === id)) {
    moveWindowToFront(list, id);
    return;
  }
  const openPosition = nextSlot(list);
  list.windows.push({
    id, path: [], extension: '', editorType: 'other', singleton: true,
    order: highestOrder(list.windows) + 1, openPosition,
  });
}

export function closeWindow(list: WindowList, id: string): void {
  const index = list.windows.findIndex((entry) => entry.id === id);
  if (index >= 0) list.windows.splice(index, 1);
}

/** Moves the record to the start of the list. */
export function setFileToTop(list: WindowList, id: string): void {
  const index = list.windows.findIndex((entry) => entry.id === id);
  if (index <= 0) return;
  const [entry] = list.windows.splice(index, 1);
  list.windows.unshift(entry);
}
