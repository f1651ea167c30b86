// Typed wrappers over the desktop host's opener service.
import { invoke } from './bridge';

/** Opens an address with the system's handler (the host checks its scheme). */
export function openUrl(url: string): Promise<void> {
  return invoke<void>('plugin:opener|open_url', { url });
}

/** Shows a file or folder in the system's file browser. */
export function revealItemInDir(path: string): Promise<void> {
  return invoke<void>('plugin:opener|reveal_item_in_dir', { path });
}
