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
