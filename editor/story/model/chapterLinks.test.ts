import { describe, expect, it } from 'vitest';
import type { Chapter, StoryNode } from './chapterTypes';
import { renameNode, updateAllNodeLinks, updateNodeLinks } from './chapterLinks';

function node(id: string, content: string): StoryNode {
  return { id, x: 0, y: 0, content, connections: [], brokenLinks: [] };
}

/** Shaped like the Basic Template's example chapter: a menu, its options and a way back. */
function exampleChapter(): Chapter {
  return {
    id: '', name: 'Example Chapter', nodes: [
      { ...node('start', 'Welcome!\n[LinkOption(options, Options)]\n[LinkOption(characters,Characters)]'), isStartNode: true },
      node('options', 'Pick one.\n<link characters>Characters</link>\n<link start>Back to start</link>'),
      node('characters', 'Meet the cast.\n<link options>Go Back</link>\n<link options>Options</link>\n[AutoLink(options)]'),
      node('v1.2', 'Old notes.'),
      node('notes', '<link v1.2>Notes</link> <link v1x2>Other</link>'),
    ], groups: [], tags: [],
  };
}

describe('renaming a node', () => {
  it('points every link at the new id, keeping the author\'s link texts', () => {
    const chapter = exampleChapter();
    chapter.nodes.forEach((n) => updateNodeLinks(chapter, n.id));
    expect(renameNode(chapter, 'options', 'Main Options')).toBe('main_options');
    const [start, options, characters] = chapter.nodes;
    expect(options.id).toBe('main_options');
    expect(start.content).toBe('Welcome!\n[LinkOption(main_options,Options)]\n[LinkOption(characters,Characters)]');
    expect(characters.content).toBe('Meet the cast.\n<link main_options>Go Back</link>\n<link main_options>Main Options</link>\n[AutoLink(main_options)]');
    expect(characters.connections).toEqual(['main_options', 'main_options', 'main_options']);
  });

  it('renames the target of an option while keeping its text', () => {
    const chapter = exampleChapter();
    renameNode(chapter, 'characters', 'cast');
    expect(chapter.nodes[0].content).toContain('[LinkOption(cast,Characters)]');
    expect(chapter.nodes[1].content).toContain('<link cast>Cast</link>');
  });

  it('to its own id keeps the id and texts, but options lose the blank after the comma', () => {
    const chapter = exampleChapter();
    expect(renameNode(chapter, 'options', ' OPTIONS ')).toBe('options');
    expect(chapter.nodes[0].content).toContain('[LinkOption(options,Options)]');
    expect(chapter.nodes[2].content).toContain('<link options>Go Back</link>\n<link options>Options</link>');
  });

  it('takes a free id when the new one is taken', () => {
    const chapter = exampleChapter();
    expect(renameNode(chapter, 'notes', 'start')).toBe('start_1');
  });

  it('leaves links to an id that differs only where the full stop is', () => {
    const chapter = exampleChapter();
    renameNode(chapter, 'v1.2', 'archive');
    expect(chapter.nodes[4].content).toBe('<link archive>Notes</link> <link v1x2>Other</link>');
    expect(chapter.nodes[4].brokenLinks).toEqual(['v1x2']);
  });

  it('rewrites links even when the stored connections were never derived', () => {
    const chapter = exampleChapter();
    renameNode(chapter, 'start', 'begin');
    expect(chapter.nodes[1].content).toContain('<link begin>Back to start</link>');
  });

  it('does nothing for an unknown id', () => {
    const chapter = exampleChapter();
    const before = JSON.stringify(chapter);
    expect(renameNode(chapter, 'nowhere', 'x')).toBeNull();
    expect(JSON.stringify(chapter)).toBe(before);
  });
});

describe('deriving a chapter\'s links', () => {
  it('writes only what changed, through the writer it is given', () => {
    const chapter = exampleChapter();
    updateAllNodeLinks(chapter);
    const lists = chapter.nodes.map((n) => [n.connections, n.brokenLinks]);
    const written: string[] = [];
    renameNode(chapter, 'v1.2', 'archive', (n) => { written.push(n.id); return n; });
    // The renamed node's id, then the linking node's text and its lists; nobody else is touched.
    expect(written).toEqual(['v1.2', 'notes', 'notes']);
    expect(chapter.nodes.slice(0, 4).map((n) => [n.connections, n.brokenLinks])).toEqual(lists.slice(0, 4));
    chapter.nodes.slice(0, 4).forEach((n, index) => expect(n.connections).toBe(lists[index][0]));
  });

  it('reads a node\'s text again once it changed', () => {
    const chapter = exampleChapter();
    updateAllNodeLinks(chapter);
    chapter.nodes[3].content = '<link start>Back</link> [AutoLink(gone)]';
    updateAllNodeLinks(chapter);
    expect([chapter.nodes[3].connections, chapter.nodes[3].brokenLinks]).toEqual([['start'], ['gone']]);
  });
});
