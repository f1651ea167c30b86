// Reading a chapter file for the graph editor. A missing file and a file that does not
// parse are errors shown in place of the graph; neither is replaced by an empty chapter,
// so nothing is ever saved over a file the editor could not read.
import { toDocumentJson, isJsonObject } from '../../project/documentJson';
import type { DocumentReadOutcome } from '../../document';
import type { Chapter } from '../model';

export type ChapterReadResult = { ok: true; chapter: Chapter } | { ok: false; error: string };

export interface ChapterReadTexts {
  notFound: string;
  notAChapter: string;
}

function isNodeRecord(value: unknown): boolean {
  return isJsonObject(value) && typeof value.id === 'string';
}

/** The chapter in a read file, or the error to show in place of the graph. */
export function chapterFromFile(outcome: DocumentReadOutcome, texts: ChapterReadTexts): ChapterReadResult {
  if ('missing' in outcome) return { ok: false, error: texts.notFound };
  if ('error' in outcome) return { ok: false, error: outcome.error };
  let data: unknown;
  try {
    data = JSON.parse(outcome.text);
  } catch (error) {
    return { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
  if (!isJsonObject(data) || !Array.isArray(data.nodes) || !data.nodes.every(isNodeRecord)) return { ok: false, error: texts.notAChapter };
  return { ok: true, chapter: data as unknown as Chapter };
}

/** The text a chapter is saved as: its keys in the order held, indented by two spaces. */
export function chapterText(chapter: Chapter): string {
  return toDocumentJson(chapter);
}
