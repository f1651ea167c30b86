// What an open document's kept edits were based on. An editor that keeps its unsaved edits
// across a reload records the file text those edits started from; at the next start the file
// is read again and compared, so a draft that is older than the saved work is never laid
// over it unnoticed. A fingerprint of the text works the same on every storage backend,
// whichever of them reports sizes or times.
import type { DocumentReadOutcome } from './readDocumentText';

/** The file a draft started from: its text's length and hash, or no file at all. */
export type DraftBase = { length: number; hash: string } | { missing: true };

/** FNV-1a over the UTF-16 code units: cheap on a large scene, and any edit changes it. */
function fnv1a(text: string): string {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193);
  }
  return (hash >>> 0).toString(16).padStart(8, '0');
}

/** The base of a document read as `text`, or of a file that does not exist (null). */
export function draftBaseOf(text: string | null): DraftBase {
  return text === null ? { missing: true } : { length: text.length, hash: fnv1a(text) };
}

function sameBase(a: DraftBase, b: DraftBase): boolean {
  if ('missing' in a || 'missing' in b) return 'missing' in a && 'missing' in b;
  return a.length === b.length && a.hash === b.hash;
}

/**
 * What to do with kept state at a restore, given what the file on disk reads now:
 * - "keep": the kept state is based on this very file (or the file is gone or cannot be read,
 *   so the kept edits are the only copy there is); it comes back as it was;
 * - "reload": the file changed and nothing was edited since; the file is read again;
 * - "ask": the file changed and there are unsaved edits; the author chooses.
 * Kept state without a recorded base (from an editor that did not record one) counts as
 * based on another file.
 */
export type DraftRestore = 'keep' | 'reload' | 'ask';

export function draftRestoreChoice(base: DraftBase | null, dirty: boolean, disk: DocumentReadOutcome): DraftRestore {
  if ('error' in disk) return 'keep';
  const now = draftBaseOf('text' in disk ? disk.text : null);
  if (base !== null && sameBase(base, now)) return 'keep';
  if (!dirty) return 'reload';
  return 'missing' in now ? 'keep' : 'ask';
}
