import type { Chapter } from '../model';
import { importTwee } from './importTwee';
import { importTwineHtml } from './importTwineHtml';

/** A published Twine HTML story or a Twee text, told apart by their first characters. */
export function importStoryText(text: string): Chapter {
  const isHtml = text.trimStart().startsWith('<') || text.includes('<tw-storydata');
  return isHtml ? importTwineHtml(text) : importTwee(text);
}
