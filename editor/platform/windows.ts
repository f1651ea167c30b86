// Typed wrappers over the desktop host's window and web-view services.
import { invoke } from './bridge';

export interface WebviewWindowOptions {
  label: string;
  url: string;
  title?: string;
  width?: number;
  height?: number;
}

/** The labels of the open windows. */
export function getAll(): Promise<string[]> {
  return invoke<string[]>('plugin:window|get_all_windows', {});
}

export function close(label: string): Promise<void> {
  return invoke<void>('plugin:window|close', { label });
}

export function create(options: WebviewWindowOptions): Promise<void> {
  return invoke<void>('plugin:webview|create_webview_window', { ...options });
}

/** The label of the editor's own window. */
export const EDITOR_WINDOW_LABEL = 'main';

const CLOSE_REQUESTED_EVENT = 'korvel-close-requested';

/**
 * Asks `holds` each time the author closes the desktop window: true keeps the window
 * open, and the page closes it itself once its questions are answered. Answers the
 * function that stops listening.
 */
export function onCloseRequested(holds: () => boolean): () => void {
  const listener = (event: Event): void => {
    if (holds()) event.preventDefault();
  };
  window.addEventListener(CLOSE_REQUESTED_EVENT, listener);
  return () => window.removeEventListener(CLOSE_REQUESTED_EVENT, listener);
}
