// @vitest-environment happy-dom
import { createPinia, setActivePinia } from 'pinia';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApp, nextTick } from 'vue';
import { useProjectStore, notifyProjectUnloaded } from '../project/store';
import { createStorePersistence, flushStorePersistence } from '../shell/storePersistence';
import { readKeptDraft } from '../shell/draftStorage';
import type { Chapter, StoryNode } from './model';
import { useStoryStore } from './storyStore';
import { useUndoHistory } from '../document/useUndoHistory';
import { treeRevision } from '../document/treeRevision';
import type { SnapshotCodec } from '../document/useUndoHistory';
import { chapterSnapshots } from './chapterSnapshots';
import { countingStorage } from '../../tests/support/countingStorage';

/** What tells a history of a test document that it changed, as an editor's revision would. */
const changesOf = (target: object) => {
  const stamps = treeRevision();
  return () => stamps.stampOf(target);
};

function freshPinia(storage?: () => Storage) {
  // A reload leaves the page, which writes what the stores still hold back.
  flushStorePersistence();
  const pinia = createPinia();
  pinia.use(createStorePersistence(storage));
  createApp({}).use(pinia);
  setActivePinia(pinia);
  return pinia;
}

// The chapter window's snapshots, and the JSON text a history takes without a codec.
const CODECS: [string, SnapshotCodec<unknown> | undefined][] = [
  ['the chapter\'s snapshots', chapterSnapshots() as SnapshotCodec<unknown>],
  ['JSON text snapshots', undefined],
];

function node(id: string, content = '', extra: Partial<StoryNode> = {}): StoryNode {
  return { id, x: 0, y: 0, content, connections: [], brokenLinks: [], ...extra };
}

function chapter(nodes: StoryNode[], id = ''): Chapter {
  return { id, name: 'Chapter', nodes, groups: [], tags: [] };
}

const FILE = { projectID: 'p1', path: 'assets/chapters/one.kvcp' };

beforeEach(() => {
  // A store of the last test may still hold a write back; it lands before the slate is wiped.
  flushStorePersistence();
  localStorage.clear();
  freshPinia();
});
afterEach(() => {
  // Takes the test's store off the unload hooks.
  useStoryStore().$dispose();
});

function loaded(nodes: StoryNode[]) {
  const store = useStoryStore();
  store.loadChapter(chapter(nodes), FILE);
  return store;
}

describe('story store persistence', () => {
  it('keeps every member but the playing flag and node, the chapter as its own draft', async () => {
    const store = loaded([node('start', '', { isStartNode: true })]);
    store.playStory();
    store.markChapterEdited();
    await nextTick();
    flushStorePersistence();
    const saved = JSON.parse(localStorage.getItem('story') ?? '{}');
    expect(Object.keys(saved).sort()).toEqual(['currentPlayingNodeTrigger', 'editingNode', 'playHistory']);
    const draft = readKeptDraft(localStorage, 'story')?.members ?? {};
    expect(Object.keys(draft).sort()).toEqual(['chapterRevision', 'editingChapter', 'editingChapterFile', 'savedChapterRevision']);
    expect(draft.editingChapterFile).toEqual(FILE);
    expect(draft.chapterRevision).not.toBe(draft.savedChapterRevision);
  });

  it('brings the chapter with its unsaved edits back after a reload', async () => {
    const store = loaded([node('start', 'Hello', { isStartNode: true }), node('hall'), node('end')]);
    store.editingChapter!.groups.push({ id: 'grp-1', name: 'Hall', x: 0, y: 0, width: 300, height: 200, nodeIds: ['hall'] });
    store.editingChapter!.nodes[1].content = 'Edited';
    store.editingChapter!.nodes.splice(2, 1);
    store.markChapterEdited();
    await nextTick();
    const edited = JSON.parse(JSON.stringify(store.editingChapter));
    freshPinia();
    const reloaded = useStoryStore();
    expect(reloaded.editingChapter).toEqual(edited);
    expect(reloaded.editingChapterFile).toEqual(FILE);
    expect(reloaded.chapterIsDirty).toBe(true);
  });

  it('writes about as much for one edit of a node in a chapter of 3,000 nodes as in one of 100', async () => {
    const writtenByOneEdit = async (count: number) => {
      useStoryStore().$dispose();
      flushStorePersistence();
      localStorage.clear();
      const counted = countingStorage(localStorage);
      freshPinia(() => counted.storage);
      const store = loaded(Array.from({ length: count }, (_, index) => node(`node_${index}`, `Passage ${index} <link node_${index + 1}>On</link>`)));
      store.markChapterEdited();
      await nextTick();
      flushStorePersistence();
      counted.restart();
      store.editingChapter!.nodes[count >> 1].content = 'Typed';
      store.markChapterEdited();
      await nextTick();
      flushStorePersistence();
      expect(readKeptDraft(localStorage, 'story')?.members?.editingChapter).toEqual(JSON.parse(JSON.stringify(store.editingChapter)));
      return counted.written();
    };
    const small = await writtenByOneEdit(100);
    const large = await writtenByOneEdit(3000);
    expect(small).toBeGreaterThan(0);
    expect(large).toBeLessThanOrEqual(small * 2);
  });

  it('joins the restored node to the restored chapter after a reload', async () => {
    const store = loaded([node('start'), node('hall')]);
    store.editingNode = store.editingChapter!.nodes[1];
    await nextTick();
    freshPinia();
    const reloaded = useStoryStore();
    expect(reloaded.editingNode).not.toBeNull();
    expect(reloaded.editingNode).toBe(reloaded.editingChapter!.nodes[1]);
    reloaded.editingNode!.content = 'typed';
    expect(reloaded.editingChapter!.nodes[1].content).toBe('typed');
  });
});

describe('the edited node stays the chapter\'s node', () => {
  it.each(CODECS)('after an undo restore replaced the nodes (%s)', async (_name, snapshots) => {
    vi.useFakeTimers();
    try {
      const store = loaded([node('start'), node('hall')]);
      const history = useUndoHistory(store.editingChapter!, { changes: changesOf(store.editingChapter!), snapshots });
      history.reset();
      store.editingNode = store.editingChapter!.nodes[1];
      store.editingChapter!.nodes[1].x = 40;
      await nextTick();
      vi.advanceTimersByTime(500);
      history.undo();
      expect(store.editingChapter!.nodes[1].x).toBe(0);
      expect(store.editingNode).toBe(store.editingChapter!.nodes[1]);
      history.dispose();
    } finally {
      vi.useRealTimers();
    }
  });

  it('is dropped when its node is deleted, or the chapter closed', () => {
    const store = loaded([node('start'), node('hall')]);
    store.editingNode = store.editingChapter!.nodes[1];
    store.editingChapter!.nodes = store.editingChapter!.nodes.filter((n) => n.id !== 'hall');
    expect(store.editingNode).toBeNull();
    store.editingNode = store.editingChapter!.nodes[0];
    store.editingChapter!.nodes.splice(0, 1);
    expect(store.editingNode).toBeNull();
  });

  it('is cleared when the project is unloaded', () => {
    const store = loaded([node('start')]);
    store.editingNode = store.editingChapter!.nodes[0];
    notifyProjectUnloaded();
    expect(store.editingNode).toBeNull();
    expect(store.editingChapter).not.toBeNull();
  });
});

describe('a held chapter belongs to one file', () => {
  it.each([
    ['the same project, path and id', FILE, '', true],
    ['another project', { ...FILE, projectID: 'p2' }, '', false],
    ['another file', { ...FILE, path: 'assets/chapters/copy.kvcp' }, '', false],
    ['another id', FILE, 'x', false],
  ])('%s: %s', (_name, file, id, held) => {
    const store = loaded([]);
    expect(store.holdsChapterFor(file, id)).toBe(held);
  });

  it('holds nothing once closed', () => {
    const store = loaded([]);
    store.closeChapter();
    expect(store.holdsChapterFor(FILE, '')).toBe(false);
  });
});

describe('connecting nodes', () => {
  function withLinkKind(kind: string | undefined) {
    const project = useProjectStore();
    project.readProjectSettings = (async (_key: string, fallback: unknown) => kind ?? fallback) as typeof project.readProjectSettings;
  }

  it.each([
    ['link', undefined, 'Hi\n<link dark_cave>Dark Cave</link>'],
    ['option', 'option', 'Hi\n[LinkOption(dark_cave, Dark Cave)]'],
    ['autolink', 'autolink', 'Hi\n[AutoLink(dark_cave)]'],
    ['link, for an unknown setting', 'bogus', 'Hi\n<link dark_cave>Dark Cave</link>'],
  ])('appends a link in the %s form', async (_name, kind, content) => {
    withLinkKind(kind);
    const store = loaded([node('start', 'Hi'), node('dark_cave')]);
    await store.addLinkToNode('start', 'dark_cave');
    expect(store.editingChapter!.nodes[0]).toMatchObject({ content, connections: ['dark_cave'] });
  });

  it('appends no second link tag, even for two quick connections', async () => {
    withLinkKind('link');
    const store = loaded([node('start', 'Go <link hall>there</link>'), node('hall'), node('well')]);
    await store.addLinkToNode('start', 'hall');
    await Promise.all([store.addLinkToNode('start', 'well'), store.addLinkToNode('start', 'well')]);
    expect(store.editingChapter!.nodes[0].content).toBe('Go <link hall>there</link>\n<link well>Well</link>');
  });

  it('links to a missing node as a broken link, and does nothing from a missing one', async () => {
    withLinkKind('link');
    const store = loaded([node('start')]);
    await store.addLinkToNode('start', 'nowhere');
    await store.addLinkToNode('ghost', 'start');
    expect(store.editingChapter!.nodes).toMatchObject([{ brokenLinks: ['nowhere'] }]);
  });
});

describe('playback', () => {
  it('plays from the start node, and reports a chapter without one', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const store = loaded([node('a'), node('b', '', { isStartNode: true })]);
    store.playStory();
    expect(store).toMatchObject({ isPlaying: true, currentlyPlayingNodeID: 'b', currentPlayingNodeTrigger: 1 });
    store.stopStory();
    store.editingChapter!.nodes[1].isStartNode = false;
    store.playStory();
    expect(error).toHaveBeenCalledWith('No start node found');
    expect(store).toMatchObject({ isPlaying: false, playHistory: [], currentPlayingNodeTrigger: 1 });
    error.mockRestore();
  });

  it('rewinds to the previous node and replays the newest', () => {
    const store = loaded([node('a', '', { isStartNode: true }), node('b'), node('c')]);
    store.playStory('a', true);
    store.rewindStory();
    expect(store.playHistory.map((entry) => entry.nodeID)).toEqual(['a']);
    store.playStory('b');
    store.playStory('c');
    store.rewindStory();
    expect(store.playHistory.map((entry) => entry.nodeID)).toEqual(['a', 'b']);
    expect(store.currentlyPlayingNodeID).toBe('b');
    store.replayNode();
    expect(store.playHistory.map((entry) => entry.nodeID)).toEqual(['a', 'b']);
    expect(store.currentPlayingNodeTrigger).toBe(5);
    store.playHistory = [];
    store.replayNode();
    expect(store.playHistory.map((entry) => entry.nodeID)).toEqual(['a']);
  });

  it('answers the content of a node, or "missing node"', () => {
    const store = loaded([node('a', 'text')]);
    expect([store.getNodeContent('a'), store.getNodeContent('z')]).toEqual(['text', 'missing node']);
  });
});

describe('the chapter\'s edit revision', () => {
  it.each([
    ['an edit by the author', (store: ReturnType<typeof useStoryStore>) => store.markChapterEdited()],
    ['deriving a node\'s links', (store: ReturnType<typeof useStoryStore>) => { store.updateConnectedNodes('hall'); }],
    ['deriving every node\'s links', (store: ReturnType<typeof useStoryStore>) => store.updateAllConnections()],
    ['a rename', (store: ReturnType<typeof useStoryStore>) => store.changeNodeID('hall', 'room')],
    ['a connection', async (store: ReturnType<typeof useStoryStore>) => { await store.addLinkToNode('start', 'hall'); }],
  ])('moves on with %s', async (_name, edit) => {
    const project = useProjectStore();
    project.readProjectSettings = (async (_key: string, fallback: unknown) => fallback) as typeof project.readProjectSettings;
    const store = loaded([node('start'), node('hall')]);
    const before = store.chapterRevision;
    await edit(store);
    expect(store.chapterRevision).toBeGreaterThan(before);
  });

  it.each(CODECS)('is what the undo history and the persistence follow for a change made in place (%s)', async (_name, snapshots) => {
    vi.useFakeTimers();
    try {
      const store = loaded([node('start'), node('hall')]);
      const history = useUndoHistory(store.editingChapter!, { changes: () => store.chapterRevision, snapshots });
      history.reset();
      // Dirty already, so only the revision can tell the persistence of the next edit.
      store.markChapterEdited();
      await nextTick();
      flushStorePersistence();
      // As the node editor writes what is typed: into the node, then the links, then dirty.
      store.editingChapter!.nodes[1].content = '<link start>Back</link>';
      store.updateConnectedNodes('hall');
      store.markChapterEdited();
      await nextTick();
      vi.advanceTimersByTime(500);
      flushStorePersistence();
      const saved = readKeptDraft(localStorage, 'story')?.members ?? {};
      expect(saved.editingChapter.nodes[1]).toMatchObject({ content: '<link start>Back</link>', connections: ['start'] });
      history.undo();
      expect(store.editingChapter!.nodes[1]).toMatchObject({ content: '', connections: [] });
      history.dispose();
    } finally {
      vi.useRealTimers();
    }
  });
});
