// What every viewer derives from its window's file.
import { extensionOf } from '../../project/fileTypes';
import type { OpenWindowEntry } from '../../project/projectWindows';

export function fileNameOf(entry: OpenWindowEntry): string {
  return entry.path[entry.path.length - 1] ?? '';
}

/**
 * What a viewer reloads on: a window whose editor allows one instance is handed the next file
 * by changing its entry's path in place, so the entry object alone would not tell.
 */
export function fileKey(entry: OpenWindowEntry): string {
  return `${entry.id}\n${entry.path.join('/')}`;
}

/** The file's extension in capitals for the status bar, or `fallback` when it has none. */
export function extensionLabel(entry: OpenWindowEntry, fallback = ''): string {
  return extensionOf(fileNameOf(entry)).toUpperCase() || fallback;
}

/** Whether a key press comes from a place where typing means text (inputs, editable areas). */
export function isTypingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(target.tagName);
}
