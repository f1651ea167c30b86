// Reads a Twine 2 story published as HTML. The text is parsed into a detached document
// by DOMParser and only read: nothing of it reaches the editor's page, so its scripts
// and event handlers never run. Only passages become nodes: the story's own script and
// stylesheet elements are another engine's code.
import type { Chapter } from '../model';
import { DEFAULT_STORY_TITLE, importedChapter, importedNode, startIndex, twinePosition } from './importedChapter';
import { assignNodeIds } from './slugifyNodeId';
import { convertTwineLinks } from './twineLinks';

const DEFAULT_POSITION = { x: 100, y: 100 };

/** "x,y" as two numbers; anything else is the default position. */
function readPosition(text: string | null): { x: number; y: number } {
  if (text === null) return DEFAULT_POSITION;
  const parts = text.split(',');
  if (parts.length !== 2 || parts.some((part) => part.trim() === '')) return DEFAULT_POSITION;
  const [x, y] = parts.map(Number);
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : DEFAULT_POSITION;
}

export function importTwineHtml(text: string): Chapter {
  const doc = new DOMParser().parseFromString(text, 'text/html');
  const story = doc.querySelector('tw-storydata');
  const title = story?.getAttribute('name') ?? DEFAULT_STORY_TITLE;
  const startPid = story?.getAttribute('startnode') ?? '1';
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
    const position = twinePosition(passage.position);
    return importedNode({
      id: ids[index],
      x: position.x,
      y: position.y,
      ...convertTwineLinks(passage.content, idByName),
      tags: passage.tags,
    }, index === start);
  });
  return importedChapter(title, nodes);
}
