// The credits record of a pack export: where the dialog starts from, and how its form
// turns back into a record.
import { defaultPackCredits, type PackCredits } from '../projectRecords';

/** The record the export dialog starts from: the folder's own credits, else a proposal from the project. */
export function exportStartCredits(
  existing: Partial<PackCredits> | null,
  folderName: string,
  project: { author: string; generativeAIUsed: boolean },
): Partial<PackCredits> {
  return existing ?? { name: folderName, author: project.author, generativeAIUsed: project.generativeAIUsed };
}

export interface PackCreditsForm extends Omit<PackCredits, 'tags'> {
  tagsText: string;
}

/** The form filled with the defaults (created = now) overlaid by the given record. */
export function creditsForm(initial: Partial<PackCredits> | null, now: number = Date.now()): PackCreditsForm {
  const record = { ...defaultPackCredits(now), ...(initial ?? {}) };
  const tags = Array.isArray(record.tags) ? record.tags.map(String) : [];
  const { tags: _tags, ...rest } = record;
  return { ...rest, tagsText: tags.join(', ') };
}

/** The record a filled form gives: tags split at ",", trimmed, empty ones dropped. */
export function creditsFromForm(form: PackCreditsForm): PackCredits {
  const { tagsText, ...rest } = form;
  return { ...rest, tags: tagsText.split(',').map((tag) => tag.trim()).filter((tag) => tag !== '') };
}
