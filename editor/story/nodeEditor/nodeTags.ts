// Node tags as the tag bar stores them, and the rename field's filter.
import type { StoryNode } from '../model';

export const MAX_TAG_LENGTH = 30;

/** Lower case, runs of white space as "_", at most 30 characters. */
export function normaliseTag(text: string): string {
  return text.trim().toLowerCase().replace(/\s+/g, '_').slice(0, MAX_TAG_LENGTH);
}

/** Adds a tag unless it is empty or already there; answers true when added. */
export function addTag(node: StoryNode, text: string): boolean {
  const tag = normaliseTag(text);
  if (tag === '' || node.tags?.includes(tag)) return false;
  node.tags = [...(node.tags ?? []), tag];
  return true;
}

/** The rename field keeps ASCII letters, digits, "-" and "."; anything else becomes "_". */
export function renameFieldText(text: string): string {
  return text.replace(/[^A-Za-z0-9.-]/g, '_');
}
