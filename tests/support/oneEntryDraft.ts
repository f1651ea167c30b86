import { readKeptDraft } from '../../editor/shell/draftStorage';

/**
 * Rewrites the kept draft of the store `id` as drafts were kept before their trees had entries
 * of their own: the whole draft, trees inside it, in the one entry `<id>.draft`.
 */
export function keepDraftAsOneEntry(storage: Storage, id: string): void {
  const members = readKeptDraft(storage, id)?.members;
  if (!members) throw new Error(`no kept draft of ${id} to rewrite`);
  for (const key of Object.keys(storage)) if (key.startsWith(`${id}.draft`)) storage.removeItem(key);
  storage.setItem(`${id}.draft`, JSON.stringify(members));
}
