// Reads a Twine 2 story published as HTML. The text is parsed into a detached document
// by DOMParser and only read: nothing of it reaches the editor's page, so its scripts
// and event handlers never run. Only passages become nodes: the story's own script and
// stylesheet elements are another engine's code.
import type { Chapter } from '../model';
import { DEFAULT_STORY_TITLE, gridPosition, importedChapter, importedNode, startIndex, twinePosition } from './importedChapter';
import { assignNodeIds } from './slugifyNodeId';
import { macroSyntaxesOf } from './storyMacros';
import { convertTwineLinks } from './twineLinks';

/** "x,y" as two numbers, or null for anything else. */
function readPosition(text: string | null): { x: number; y: number } | null {
  if (text === null) return null;
  const parts = text.split(',');
  if (parts.length !== 2 || parts.some((part) => part.trim() === '')) return null;
  const [x, y] = parts.map(Number);
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

export function importTwineHtml(text: string): Chapter {
  const doc = new DOMParser().parseFromString(text, 'text/html');
  const story = doc.querySelector('tw-storydata');
  const title = story?.getAttribute('name') ?? DEFAULT_STORY_TITLE;
  const startPid = story?.getAttribute('startnode') ?? '1';
  const syntaxes = macroSyntaxesOf(story?.getAttribute('format'));
  // Only the first story is read; a page without one still gives its loose passages.
  const passages = [...(story ?? doc).querySelectorAll('tw-passagedata')].map((element) => ({
    pid: element.getAttribute('pid') ?? '',
    name: element.getAttribute('name') ?? '',
    tags: (element.getAttribute('tags') ?? '').split(/\s+/).filter((tag) => tag !== ''),
    position: readPosition(element.getAttribute('position')),
    content: (element.textContent ?? '').trim(),
  }));
  const { ids, idByName } = assignNodeIds(passages.map((passage) => passage.name));
  const start = startIndex(passages, (passage) => passage.pid === startPid);
  const nodes = passages.map((passage, index) => {
    // Passages without a position of their own lie on the grid, not all on one spot.
    const position = passage.position ? twinePosition(passage.position) : gridPosition(index);
    return importedNode({
      id: ids[index],
      x: position.x,
      y: position.y,
      ...convertTwineLinks(passage.content, idByName, syntaxes),
      tags: passage.tags,
    }, index === start);
  });
  return importedChapter(title, nodes);
}
