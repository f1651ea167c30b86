// Reads a story in the Twee 3 text format: "::" header lines, each followed by its passage.
import type { Chapter } from '../model';
import { DEFAULT_STORY_TITLE, gridPosition, importedChapter, importedNode, startIndex, twinePosition } from './importedChapter';
import { assignNodeIds } from './slugifyNodeId';
import { macroSyntaxesOf } from './storyMacros';
import { convertTwineLinks } from './twineLinks';

// Story-wide passages of the format, which hold no story text of their own.
const SPECIAL_PASSAGES = new Set([
  'StoryTitle', 'StoryData', 'StoryAuthor', 'StoryMemo', 'StoryCSS', 'UserStylesheet', 'StoryScript', 'UserScript',
]);

// The story's own JavaScript and CSS, for another engine; never run here, never a node.
const CODE_TAGS = ['script', 'stylesheet'];

const HEADER = /^::\s*(.*?)(?:\s*\[([^\]]*)\])?(?:\s*(\{[^}]*\}))?\s*$/;

interface TweePassage {
  name: string;
  tags: string[];
  metadata: string | null;
  lines: string[];
}

/** The graph position of a metadata object, when it has one that is two numbers. */
function metadataPosition(metadata: string | null): { x: number; y: number } | null {
  if (metadata === null) return null;
  let value: unknown;
  try {
    value = JSON.parse(metadata);
  } catch {
    return null;
  }
  const position = (value as { position?: unknown } | null)?.position;
  if (typeof position !== 'string' && typeof position !== 'number') return null;
  const parts = String(position).split(',');
  if (parts.length !== 2 || parts.some((part) => part.trim() === '')) return null;
  const [x, y] = parts.map(Number);
  return Number.isFinite(x) && Number.isFinite(y) ? twinePosition({ x, y }) : null;
}

/** The story format StoryData names, or null. */
function storyFormat(data: TweePassage | undefined): string | null {
  if (!data) return null;
  try {
    const format = (JSON.parse(data.lines.join('\n')) as { format?: unknown } | null)?.format;
    return typeof format === 'string' ? format : null;
  } catch {
    return null;
  }
}

function readPassages(text: string): TweePassage[] {
  const passages: TweePassage[] = [];
  for (const line of text.split(/\r?\n/)) {
    const header = line.startsWith('::') ? HEADER.exec(line) : null;
    if (header) {
      passages.push({
        name: header[1],
        tags: (header[2] ?? '').split(/\s+/).filter((tag) => tag !== ''),
        metadata: header[3] ?? null,
        lines: [],
      });
    } else {
      // Lines before the first header are the file's preface.
      passages[passages.length - 1]?.lines.push(line);
    }
  }
  return passages;
}

export function importTwee(text: string): Chapter {
  const all = readPassages(text);
  const titlePassage = all.find((passage) => passage.name === 'StoryTitle');
  const title = titlePassage ? titlePassage.lines.join('\n').trim() || DEFAULT_STORY_TITLE : DEFAULT_STORY_TITLE;
  const syntaxes = macroSyntaxesOf(storyFormat(all.find((passage) => passage.name === 'StoryData')));
  const story = all.filter((passage) => !SPECIAL_PASSAGES.has(passage.name) && !passage.tags.some((tag) => CODE_TAGS.includes(tag)));
  const { ids, idByName } = assignNodeIds(story.map((passage) => passage.name));
  const start = startIndex(story, (passage) => passage.name === 'Start');
  const nodes = story.map((passage, index) => {
    const { content, connections, brokenLinks } = convertTwineLinks(passage.lines.join('\n').trim(), idByName, syntaxes);
    const position = metadataPosition(passage.metadata) ?? gridPosition(index);
    return importedNode({
      id: ids[index],
      x: position.x,
      y: position.y,
      content,
      connections,
      brokenLinks,
      tags: passage.tags,
    }, index === start);
  });
  return importedChapter(title, nodes);
}
