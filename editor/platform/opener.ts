// Typed wrappers over the desktop host's opener service.
import { invoke } from './bridge';

const command = (name: string): string => `plugin:opener|${name}`;

/** Opens an address with the system's handler (http, https, mailto, tel). */
export function openUrl(url: string): Promise<void> {
  return invoke<void>(command('open_url'), { url });
}

/** Shows a file or folder in the system's file browser. */
export function revealItemInDir(path: string): Promise<void> {
  return invoke<void>(command('reveal_item_in_dir'), { path });
}
