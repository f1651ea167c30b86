// The character editor's command table. Its menus pick images and its buttons add rows, so
// its commands are its keys: the shared document keys, Ctrl or Cmd with S to save (from the
// fields too), with Z to undo and with Shift and Z to redo (outside the fields, whose own
// undo answers there).
import type { Command } from '../../shell/commandTable';
import { DOCUMENT_KEYS, type DocumentKeyActions } from '../../document';

export const CHARACTER_KEYS: readonly Command<DocumentKeyActions>[] = DOCUMENT_KEYS;
