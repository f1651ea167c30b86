// @vitest-environment happy-dom
// Imported stories as an author meets them: the graph readable, the links still there
// after the editor derives them, and the story preview playing from the start node into
// the next passage. Real files other people wrote are read where the repository's
// shared folder keeps them; our own small files cover the other shapes.
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NODE_HEIGHT, NODE_WIDTH } from '../graph/graphGeometry';
import { findNode, updateAllNodeLinks, updateNodeLinks, type Chapter } from '../model';
import { createPreviewPlayer } from '../preview/previewPlayer';
import { importRenpyFile, importStoryText } from '.';

const repoRoot = resolve(__dirname, '../../..');
const SHARED_FIXTURES = [resolve(repoRoot, '..', 'shared', 'fixtures', 'imports'), '/work/shared/fixtures/imports'].find((folder) => existsSync(folder));
const OWN_FIXTURES = join(repoRoot, 'tests/fixtures/story-import');
const own = (name: string) => readFileSync(join(OWN_FIXTURES, name), 'utf8');

beforeEach(() => { vi.useFakeTimers(); });
afterEach(() => { vi.useRealTimers(); });

const distinct = (items: string[]) => [...new Set(items)];

/** Plays one node in the preview's logic, clicking through every wait: all it showed, its link words and options. */
function playNode(chapter: Chapter, id: string): { text: string; links: string[]; options: string[] } {
  const player = createPreviewPlayer({
    getNodeContent: (nodeId) => findNode(chapter, nodeId)?.content ?? 'missing node',
    playStory: () => undefined,
    baseDelay: () => 1,
  });
  let text = '';
  const links: string[] = [];
  const collect = () => {
    for (const piece of player.screen.pieces) {
      text += piece.kind === 'word' ? piece.visible : piece.text;
      if (piece.kind === 'word' && piece.classes.includes('revealer-link') && !links.includes(piece.action)) links.push(piece.action);
    }
  };
  player.start(id, {});
  for (let waits = 0; waits < 200; waits += 1) {
    vi.runAllTimers();
    if (player.screen.state !== 'awaitingClick' && player.screen.state !== 'awaitingClickClear') break;
    collect();
    player.click();
  }
  collect();
  return { text, links, options: player.screen.options.map((option) => option.targetId) };
}

/** The start node's first choice, followed: the node it leads to and what that node shows. */
function playToSecond(chapter: Chapter): { first: string; second: string; secondText: string } {
  const start = chapter.nodes.find((node) => node.isStartNode);
  expect(start).toBeDefined();
  const first = playNode(chapter, start!.id);
  const second = first.options[0] ?? first.links[0];
  expect(findNode(chapter, second), `the start's first choice ${second} is a node`).toBeDefined();
  return { first: first.text, second, secondText: playNode(chapter, second).text };
}

/** The graph as the import placed it holds no two node boxes over each other. */
function overlapping(chapter: Chapter): string[] {
  const found: string[] = [];
  chapter.nodes.forEach((a, index) => {
    for (const b of chapter.nodes.slice(index + 1)) {
      if (Math.abs(a.x - b.x) < NODE_WIDTH && Math.abs(a.y - b.y) < NODE_HEIGHT) found.push(`${a.id}/${b.id}`);
    }
  });
  return found;
}

/**
 * What the import counted and what the editor derives from the written content agree
 * (the derivation lists link tags before options, and keeps repeats).
 */
function expectLinksSurviveDerivation(chapter: Chapter): void {
  const derived = structuredClone(chapter);
  updateAllNodeLinks(derived);
  const links = (of: Chapter) => of.nodes.map((node) => [node.id, distinct(node.connections).sort(), distinct(node.brokenLinks).sort()]);
  expect(links(derived)).toEqual(links(chapter));
}

/** Every node edited once, as an author's keystroke does: the broken links the editor then derives, by node. */
function brokenAfterEditingEveryNode(chapter: Chapter): Record<string, string[]> {
  const edited = structuredClone(chapter);
  const broken: Record<string, string[]> = {};
  for (const node of edited.nodes) {
    node.content += ' ';
    updateNodeLinks(edited, node.id);
    if (node.brokenLinks.length > 0) broken[node.id] = distinct(node.brokenLinks);
  }
  return broken;
}

interface Story {
  name: string;
  read: () => Chapter;
  ids: string[];
  connections: number;
  /** The passages the source links to and does not have, by node. */
  missing: Record<string, string[]>;
  second: string;
  secondShows: string;
}

const PASSAGE_IDS = ['start', 'another_passage', 'a_third_passage', 'a_fourth_passage', 'a_fifth_passage'];
const shared = (name: string) => readFileSync(join(SHARED_FIXTURES ?? '', name), 'utf8');

const REAL_STORIES: Story[] = [
  { name: 'twine-published-example.html', read: () => importStoryText(shared('twine-published-example.html')), ids: PASSAGE_IDS, connections: 6, missing: {}, second: 'another_passage', secondShows: 'A fourth passage' },
  { name: 'twee3-example.twee', read: () => importStoryText(shared('twee3-example.twee')), ids: PASSAGE_IDS, connections: 6, missing: {}, second: 'another_passage', secondShows: 'A fourth passage' },
];

const OWN_STORIES: Story[] = [
  { name: 'accented names', read: () => importStoryText(own('accents.twee')), ids: ['start', 'helico-fenetre', 'chateau_deve', 'noel'], connections: 4, missing: { noel: ['Nulle part'] }, second: 'helico-fenetre', secondShows: 'Le vent souffle fort ici.' },
  { name: 'nested menus', read: () => importRenpyFile(own('nested_menus.rpy'), 'nested_menus.rpy').chapter, ids: ['start', 'courtyard', 'woods'], connections: 2, missing: {}, second: 'courtyard', secondShows: 'The courtyard is quiet. # not a comment' },
  // Macros of the two common story formats: those that name a passage are links, the rest is kept inert.
  { name: 'SugarCube macros', read: () => importStoryText(own('sugarcube-tower.twee')),
    ids: ['storyinit', 'storymenu', 'start', 'stairs', 'door', 'market', 'key', 'balcony', 'hall', 'ending', 'credits', 'storycaption', 'widgets'],
    connections: 14, missing: { balcony: ['The End'] }, second: 'stairs', secondShows: 'Your legs ache.' },
  // Published without positions: the passages lie on the grid.
  { name: 'Harlowe macros', read: () => importStoryText(own('harlowe-garden.html')), ids: ['gate', 'lawn', 'bed', 'fountain', 'bench', 'sky'],
    connections: 8, missing: { bench: ['Street'] }, second: 'lawn', secondShows: 'Grass, and a path.' },
];

function describeStories(stories: Story[]): void {
  it.each(stories)('$name: every node, the graph readable, no link lost to a derivation', (story) => {
    const chapter = story.read();
    expect(chapter.nodes.map((node) => node.id)).toEqual(story.ids);
    expect(chapter.nodes.flatMap((node) => node.connections)).toHaveLength(story.connections);
    expect(overlapping(chapter)).toEqual([]);
    expectLinksSurviveDerivation(chapter);
    expect(brokenAfterEditingEveryNode(chapter)).toEqual(story.missing);
  });

  it.each(stories)('$name: plays from its start into $second', (story) => {
    const played = playToSecond(story.read());
    expect([played.second, played.secondText]).toEqual([story.second, expect.stringContaining(story.secondShows)]);
  });
}

describe.skipIf(!SHARED_FIXTURES)(`the real story files${SHARED_FIXTURES ? '' : ' (skipped: no shared/fixtures/imports beside the repository)'}`, () => {
  describeStories(REAL_STORIES);

  it('the published page\'s own script and stylesheet are no nodes, and its start shows its links', () => {
    const chapter = importStoryText(shared('twine-published-example.html'));
    expect(chapter.name).toBe('twineExample');
    expect(playToSecond(chapter).first).toBe('Another passage\n\nA third passage');
  });
});

describe('our own story files', () => {
  describeStories(OWN_STORIES);

  it('the nested menus start with their speakers untagged, then the question with its options', () => {
    expect(playToSecond(OWN_STORIES[1].read()).first).toBe('Hélène: We made it to the gate.\nCaptain: Halt! Who goes there?\nWhat do you answer?\nwoods');
  });

  // A jump in a link's body waits for that link's click, and a link inside a hook shows:
  // the passage stays, offering every one of its links.
  it.each([
    { story: 'SugarCube macros', node: 'stairs', ends: 'Look outGo back', links: ['balcony', 'start'] },
    { story: 'Harlowe macros', node: 'gate', ends: 'Walk in\nPlant a seed\nListen', links: ['lawn', 'bed', 'fountain'] },
  ])('$story: $node shows all its links and waits for a click', ({ story, node, ends, links }) => {
    const played = playNode(OWN_STORIES.find((own) => own.name === story)!.read(), node);
    expect([played.text, played.links]).toEqual([expect.stringMatching(new RegExp(`${ends}$`)), links]);
  });
});

/** A published page of `count` passages on Twine's 25 px grid, boxes never over each other, some touching. */
function manyPassages(count: number): string {
  let seed = 7;
  const random = (below: number) => {
    seed = (seed * 48271) % 2147483647;
    return seed % below;
  };
  const placed: { x: number; y: number }[] = [{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 0, y: 100 }];
  while (placed.length < count) {
    const spot = { x: random(160) * 25, y: random(120) * 25 };
    if (placed.every((box) => Math.abs(box.x - spot.x) >= 100 || Math.abs(box.y - spot.y) >= 100)) placed.push(spot);
  }
  const name = (index: number) => `Pièce ${index}`;
  const passages = placed.map((spot, index) => {
    const next = name((index + 1) % count);
    const back = name((index * 7) % count);
    return `<tw-passagedata pid="${index + 1}" name="${name(index)}" tags="" position="${spot.x},${spot.y}" size="100,100">Room ${index}. [[Onward-&gt;${next}]] [[${back}&lt;-Back]] [[Pièce ${count + index}]]</tw-passagedata>`;
  });
  return `<!DOCTYPE html><html><body><tw-storydata name="Many Rooms" startnode="1">${passages.join('\n')}</tw-storydata></body></html>`;
}

describe('a story of hundreds of passages', () => {
  const chapter = importStoryText(manyPassages(300));

  it('keeps every passage apart on the graph and every link through a derivation', () => {
    expect(new Set(chapter.nodes.map((node) => node.id)).size).toBe(300);
    expect(chapter.nodes[299].id).toBe('piece_299');
    expect(overlapping(chapter)).toEqual([]);
    expect(chapter.nodes.every((node) => node.brokenLinks.length === 1)).toBe(true);
    expectLinksSurviveDerivation(chapter);
  });

  it('plays from its start to the next room', () => {
    expect(playToSecond(chapter)).toEqual({ first: 'Room 0. Onward Back Pièce 300', second: 'piece_1', secondText: 'Room 1. Onward Back Pièce 301' });
  });
});
