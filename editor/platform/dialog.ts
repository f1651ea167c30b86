// Typed wrappers over the desktop host's dialog service.
import { invoke } from './bridge';

const command = (name: string): string => `plugin:dialog|${name}`;

export interface SaveDialogOptions {
  title?: string;
  defaultPath?: string;
}

export interface OpenFolderOptions {
  title?: string;
  /** The button that takes the folder. */
  acceptLabel?: string;
  /** The folder the dialog starts in; the home folder when none is given. */
  defaultPath?: string;
}

/** Asks for one folder; null when the user cancels. */
export async function openFolder(options: OpenFolderOptions = {}): Promise<string | null> {
  const chosen = await invoke<string | string[] | null>(command('open'), {
    options: { ...options, directory: true, multiple: false },
  });
  if (Array.isArray(chosen)) return chosen[0] ?? null;
  return chosen ?? null;
}

/** Asks where to save a file; null when the user cancels. */
export async function saveFile(options: SaveDialogOptions = {}): Promise<string | null> {
  return (await invoke<string | null>(command('save'), { options })) ?? null;
}
