import { describe, expect, it } from 'vitest';
import type { Chapter, StoryNode } from '../model';
import { deleteChapterNodes, duplicateChapterNodes, fixBrokenLinks, setStartNode } from './chapterGraphCommands';
import { chapterFromFile, chapterText } from './chapterFile';

function node(id: string, content = '', extra: Partial<StoryNode> = {}): StoryNode {
  return { id, x: 0, y: 0, content, connections: [], brokenLinks: [], ...extra };
}

function chapter(...nodes: StoryNode[]): Chapter {
  return { id: 'c', name: 'C', nodes, groups: [], tags: [] };
}

const TEXTS = { notFound: 'Chapter not found', notAChapter: 'no chapter' };

describe('chapter graph commands', () => {
  it('fixes broken links with one node per distinct target, each id drawn after the last is in', () => {
    const made = chapter(node('start', '<link cave>A</link> [LinkOption(cave, B)] [AutoLink(well)] <link Dark Cave>C</link>', { brokenLinks: ['cave', 'cave', 'well', 'Dark Cave'] }));
    expect(fixBrokenLinks(made, 'start')).toEqual(['cave', 'well', 'dark_cave']);
    expect(made.nodes.slice(1).map(({ id, x, y }) => [id, x, y])).toEqual([['cave', 200, -135], ['well', 200, -45], ['dark_cave', 200, 45]]);
    expect([made.nodes[0].connections, made.nodes[0].brokenLinks]).toEqual([['cave', 'cave', 'well'], ['Dark Cave']]);
  });

  it('duplicates nodes with their text only and unique ids', () => {
    const made = chapter(node('hall', '<link hall_1>x</link>', { isStartNode: true, tags: ['a'], note: 'n', x: 10, y: 20 }), node('hall_1'));
    expect(duplicateChapterNodes(made, ['hall', 'hall_1'])).toEqual(['hall_2', 'hall_3']);
    expect(made.nodes[2]).toEqual({ id: 'hall_2', x: 60, y: 70, content: '<link hall_1>x</link>', connections: ['hall_1'], brokenLinks: [] });
  });

  it('refuses to delete the start node, and turns links to a deleted node into broken links', () => {
    const made = chapter(node('start', '<link cave>In</link>', { isStartNode: true }), node('cave'));
    made.groups.push({ id: 'grp-1', name: 'G', x: 0, y: 0, width: 10, height: 10, nodeIds: ['cave', 'start'] });
    made.nodes[0].connections = ['cave'];
    expect(deleteChapterNodes(made, ['start', 'cave'])).toBe(false);
    expect(made.nodes).toHaveLength(2);
    expect(deleteChapterNodes(made, ['cave'])).toBe(true);
    expect([made.nodes[0].content, made.nodes[0].connections, made.nodes[0].brokenLinks]).toEqual(['<link cave>In</link>', [], ['cave']]);
    expect(made.groups[0].nodeIds).toEqual(['start']);
  });

  it('keeps one start node', () => {
    const made = chapter(node('a', '', { isStartNode: true }), node('b'));
    setStartNode(made, 'b');
    expect(made.nodes.map((one) => one.isStartNode === true)).toEqual([false, true]);
  });
});

describe('chapter files', () => {
  it.each([
    [{ missing: true } as const, 'Chapter not found'],
    [{ error: 'denied' }, 'denied'],
    [{ text: '{"id": "x", "nodes": [' }, /JSON/],
    [{ text: '{"id": "x"}' }, 'no chapter'],
    [{ text: '{"id": "x", "nodes": [3]}' }, 'no chapter'],
  ])('a file read as %j is the error %s', (outcome, error) => {
    const read = chapterFromFile(outcome, TEXTS);
    expect(read.ok).toBe(false);
    if (!read.ok) expect(read.error).toMatch(error);
  });

  it('saves the keys in the order read, with two-space indents', () => {
    const read = chapterFromFile({ text: '{"name":"N","id":"x","nodes":[],"tags":[],"extra":1}' }, TEXTS);
    expect(read.ok && chapterText(read.chapter)).toBe('{\n  "name": "N",\n  "id": "x",\n  "nodes": [],\n  "tags": [],\n  "extra": 1\n}');
  });
});
