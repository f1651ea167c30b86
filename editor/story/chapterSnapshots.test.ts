import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nextTick, reactive, toRaw } from 'vue';
import { useUndoHistory, type UndoHistory } from '../document/useUndoHistory';
import { chapterSnapshots } from './chapterSnapshots';
import { renameNode, type Chapter, type StoryNode } from './model';
import { addChapterNode, deleteChapterNodes, duplicateChapterNodes, setNodeNote, setStartNode } from './graph/chapterGraphCommands';
import { useChapterGroups } from './useChapterGroups';

type Edit = (chapter: Chapter) => void;

function node(id: string, x: number, links: string[] = [], extra: Partial<StoryNode> = {}): StoryNode {
  return { id, x, y: x / 2, content: links.map((to) => `<link ${to}>On</link>`).join('\n'), connections: links, brokenLinks: [], ...extra };
}

function story(): Chapter {
  return {
    id: 'c1', name: 'The Mill', description: '',
    nodes: [
      node('start', 0, ['hall'], { isStartNode: true }),
      node('hall', 200, ['cellar', 'start'], { tags: ['inside'] }),
      node('cellar', 400, ['hall'], { note: 'dark' }),
      node('yard', 600),
    ],
    groups: [{ id: 'grp-1', name: 'Group Name', x: -10, y: -10, width: 400, height: 300, nodeIds: ['start', 'hall'] }],
    tags: ['first'],
  };
}

const textOf = (chapter: Chapter) => JSON.stringify(toRaw(chapter));
const byId = (chapter: Chapter, id: string) => chapter.nodes.find((n) => n.id === id)!;

/** Lets the watcher see the change, then lets the debounce run out. */
async function settle(): Promise<void> {
  await nextTick();
  vi.advanceTimersByTime(500);
}

/** A history of `chapter` under the chapter codec, following a revision as the chapter window's does. */
function followed(chapter: Chapter, saved?: { isDirty(): boolean; backAtSaved(): void }) {
  const counter = reactive({ value: 0 });
  const history = useUndoHistory(chapter, { changes: () => counter.value, snapshots: chapterSnapshots(), saved });
  history.reset();
  return { history, edit(edit: Edit) { edit(chapter); counter.value += 1; } };
}

/**
 * The same chapter twice, one under the chapter codec and one under the JSON text snapshots:
 * every step is made on both, and both must end up serialising alike.
 */
function twins() {
  const ours = reactive(story()) as Chapter;
  const plain = reactive(story()) as Chapter;
  const counter = reactive({ value: 0 });
  const histories: UndoHistory[] = [
    useUndoHistory(ours, { changes: () => counter.value, snapshots: chapterSnapshots() }),
    useUndoHistory(plain, { changes: () => counter.value }),
  ];
  for (const history of histories) history.reset();
  return {
    ours,
    edit(edit: Edit) {
      edit(ours);
      edit(plain);
      counter.value += 1;
    },
    undo() { for (const history of histories) history.undo(); },
    redo() { for (const history of histories) history.redo(); },
    expectAlike() { expect(textOf(ours)).toBe(textOf(plain)); },
    dispose() { for (const history of histories) history.dispose(); },
  };
}

/** The group operations over a chapter, as the graph sets them up. */
const groupsOf = (chapter: Chapter) => useChapterGroups({
  getGroups: () => chapter.groups,
  getNodeRect: (id) => { const n = chapter.nodes.find((one) => one.id === id); return n ? { x: n.x, y: n.y, width: 150, height: 60 } : null; },
  moveNode: (id, dx, dy) => {
    const n = chapter.nodes.find((one) => one.id === id);
    if (!n) return;
    n.x += dx;
    n.y += dy;
  },
});

beforeEach(() => {
  vi.useFakeTimers();
  // Both twins' new groups get one id.
  vi.spyOn(crypto, 'randomUUID').mockReturnValue('0000aaaa-0000-4000-8000-000000000000');
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const EDITS: [string, Edit][] = [
  ['a renamed node with the links to it', (chapter) => { renameNode(chapter, 'hall', 'Great Hall'); }],
  ['a moved node', (chapter) => { byId(chapter, 'yard').x += 33.5; byId(chapter, 'yard').y = -4; }],
  ['an added node', (chapter) => { addChapterNode(chapter, 'hall', 80, 90); }],
  ['duplicated nodes', (chapter) => { duplicateChapterNodes(chapter, ['hall', 'cellar']); }],
  ['a removed node', (chapter) => { deleteChapterNodes(chapter, ['hall']); }],
  ['reordered nodes', (chapter) => { chapter.nodes.reverse(); }],
  ['a node drawn on top', (chapter) => { chapter.nodes.push(...chapter.nodes.splice(0, 1)); }],
  ['a group moved with its nodes', (chapter) => { groupsOf(chapter).moveGroup('grp-1', 15, 25); }],
  ['a node joining a group', (chapter) => { byId(chapter, 'cellar').x = 20; groupsOf(chapter).reconcileMembership('cellar'); }],
  ['a group created and one deleted', (chapter) => { const groups = groupsOf(chapter); groups.createGroupFromBox({ x: 350, y: 150, width: 400, height: 300 }, ['cellar', 'yard']); groups.deleteGroup('grp-1'); }],
  ['a note added', (chapter) => { setNodeNote(byId(chapter, 'yard'), 'sunny'); }],
  ['a note removed', (chapter) => { setNodeNote(byId(chapter, 'cellar'), ''); }],
  ['another start node', (chapter) => { setStartNode(chapter, 'yard'); }],
  ['a tag added to a node', (chapter) => { byId(chapter, 'hall').tags!.push('lit'); }],
  ['a member added to the chapter', (chapter) => { chapter.author = 'Ada'; }],
  ['a member removed from the chapter', (chapter) => { delete chapter.description; }],
  ['the chapter renamed', (chapter) => { chapter.name = 'The Old Mill'; }],
  ['a node with the id of another', (chapter) => { chapter.nodes.push(node('yard', 900)); chapter.nodes.reverse(); }],
  ['all nodes removed', (chapter) => { chapter.nodes = []; }],
];

type RandomEdit = (chapter: Chapter, picked: StoryNode | null, value: number, name: string) => void;

// Each edits the chapter or a node picked from it, whatever shape the random steps before left it in.
const RANDOM_EDITS: RandomEdit[] = [
  (chapter, _picked, value, name) => { addChapterNode(chapter, name, value, value); },
  (_chapter, picked, value) => { if (picked) picked.x = value; },
  (chapter, picked, value) => { if (picked) picked.content = `${picked.content}\n<link ${chapter.nodes[value % chapter.nodes.length].id}>${value}</link>`; },
  (chapter, picked) => { if (picked) deleteChapterNodes(chapter, [picked.id]); },
  (chapter, picked, _value, name) => { if (picked) renameNode(chapter, picked.id, name); },
  (chapter) => { chapter.nodes.reverse(); },
  (chapter, picked) => { if (picked) setStartNode(chapter, picked.id); },
  (_chapter, picked, value) => { if (picked) setNodeNote(picked, picked.note === undefined ? `note ${value}` : ''); },
  (chapter, picked) => { if (picked) duplicateChapterNodes(chapter, [picked.id]); },
  (chapter, _picked, value) => { if (chapter.groups.length > 0) groupsOf(chapter).moveGroup(chapter.groups[0].id, value, -value); },
  (chapter, picked) => { if (picked) groupsOf(chapter).reconcileMembership(picked.id); },
  (chapter, _picked, value) => {
    if (chapter.groups.length > 0) groupsOf(chapter).deleteGroup(chapter.groups[0].id);
    else groupsOf(chapter).createGroupFromBox({ x: 0, y: 0, width: value + 20, height: value + 20 }, chapter.nodes.map((n) => n.id));
  },
  (chapter, _picked, value) => { if ('author' in chapter) delete chapter.author; else chapter.author = `writer ${value}`; },
  (chapter, picked) => { if (picked) chapter.nodes.push(node(picked.id, 5)); },
];

describe('chapter snapshots', () => {
  it.each(EDITS)('after %s, undo and redo restore what the JSON text would', async (_name, edit) => {
    const chapter = twins();
    const states = [textOf(chapter.ours)];
    chapter.edit(edit);
    await settle();
    states.push(textOf(chapter.ours));
    chapter.edit((c) => {
      if (c.nodes.length > 0) c.nodes[0].x = 321;
      else c.tags.push('second');
    });
    await settle();
    states.push(textOf(chapter.ours));
    const topKeys = (text: string) => Object.keys(JSON.parse(text) as object).join();
    const keysKept = topKeys(states[0]) === topKeys(states[1]);
    for (const [step, state] of [[chapter.undo, 1], [chapter.undo, 0], [chapter.redo, 1], [chapter.redo, 2], [chapter.undo, 1]] as const) {
      step();
      chapter.expectAlike();
      // The top level keeps keys the snapshot lacks, so the text differs by those alone.
      if (keysKept) expect(textOf(chapter.ours)).toBe(states[state]);
    }
    chapter.dispose();
  });

  // A small generator with fixed seeds, so that a failure can be replayed.
  it.each([3, 2024, 77345])('follows the JSON text snapshots over random edits, undos and redos (seed %i)', async (start) => {
    let seed = start;
    const random = (below: number) => {
      seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
      return Math.floor((seed / 4294967296) * below);
    };
    const chapter = twins();
    let made = 0;
    for (let round = 0; round < 300; round += 1) {
      const choice = random(10);
      if (choice === 0) chapter.undo();
      else if (choice === 1) chapter.redo();
      else {
        made += 1;
        const [kind, index, value] = [random(RANDOM_EDITS.length), random(1000), random(1000)];
        const name = `new ${made}`;
        chapter.edit((c) => RANDOM_EDITS[kind](c, c.nodes.length > 0 ? c.nodes[index % c.nodes.length] : null, value, name));
      }
      // Some edits are undone before their pause runs out.
      if (random(3) > 0) await settle();
      else await nextTick();
      chapter.expectAlike();
    }
    chapter.dispose();
  });

  it('an undo of one node\'s edit keeps every node\'s object and the list itself', async () => {
    const chapter = reactive(story()) as Chapter;
    const { history, edit } = followed(chapter);
    const before = textOf(chapter);
    const list = toRaw(chapter.nodes);
    const objects = [...list];
    const groups = toRaw(chapter.groups);
    edit((c) => { byId(c, 'hall').x = 999; byId(c, 'hall').content = 'changed'; });
    await settle();
    history.undo();
    expect(textOf(chapter)).toBe(before);
    expect(toRaw(chapter.nodes)).toBe(list);
    toRaw(chapter.nodes).forEach((n, index) => expect(n, n.id).toBe(objects[index]));
    expect(toRaw(chapter.groups)).toBe(groups);
    history.dispose();
  });

  it('tells the dirty mark when an undo or redo comes back to the saved chapter', async () => {
    const chapter = reactive(story()) as Chapter;
    const backAtSaved = vi.fn();
    const { history, edit } = followed(chapter, { isDirty: () => false, backAtSaved });
    edit((c) => { renameNode(c, 'cellar', 'vault'); });
    await settle();
    history.markSaved();
    edit((c) => { byId(c, 'vault').x = 5; });
    await settle();
    history.undo();
    expect(backAtSaved).toHaveBeenCalledTimes(1);
    history.undo();
    history.redo();
    expect(backAtSaved).toHaveBeenCalledTimes(2);
    history.dispose();
  });
});

describe('chapter snapshots of a large chapter', () => {
  const COUNT = 3000;
  function large(): Chapter {
    const nodes = Array.from({ length: COUNT }, (_, i) => node(`node_${i}`, i, [`node_${(i + 1) % COUNT}`, `node_${(i + 2) % COUNT}`]));
    return reactive({ ...story(), nodes }) as Chapter;
  }

  /** The characters of JSON text that `JSON[kind]` wrote or read while `run` ran. */
  function charactersIn(kind: 'stringify' | 'parse', run: () => void): number {
    let characters = 0;
    const original = JSON[kind] as (...args: unknown[]) => unknown;
    const spy = vi.spyOn(JSON, kind).mockImplementation(((...args: unknown[]) => {
      const result = original.apply(JSON, args);
      characters += kind === 'parse' ? String(args[0]).length : typeof result === 'string' ? result.length : 0;
      return result;
    }) as never);
    try {
      run();
    } finally {
      spy.mockRestore();
    }
    return characters;
  }

  it('builds only the edited node\'s record for a snapshot after one edit, and hands back the rest as they were', () => {
    const chapter = large();
    const codec = chapterSnapshots();
    const first = codec.take(chapter);
    expect(codec.take(chapter)).toBe(first);
    const edited = byId(chapter, 'node_1500');
    const nodeText = JSON.stringify(toRaw(edited)).length;
    let second = first;
    const written = charactersIn('stringify', () => {
      edited.x = 12.5;
      second = codec.take(chapter);
    });
    // The edited node's text and the chapter's own members, nothing of the other nodes.
    const ownText = JSON.stringify({ ...toRaw(chapter), nodes: [] }).length;
    expect(written).toBeLessThanOrEqual(nodeText + ownText);
    const rebuilt = second.children!.filter((record, index) => record !== first.children![index]);
    expect(rebuilt.map((record) => record.id)).toEqual(['node_1500']);
    expect(codec.text(second)).toBe(textOf(chapter));
    expect(codec.equal(second, first)).toBe(false);
  });

  it('reads back only the edited node\'s text for an undo of its edit', async () => {
    const chapter = large();
    const { history, edit } = followed(chapter);
    const before = textOf(chapter);
    edit((c) => { byId(c, 'node_10').content = 'a new passage'; });
    await settle();
    const read = charactersIn('parse', () => history.undo());
    expect(read).toBeLessThan(500);
    expect(textOf(chapter)).toBe(before);
    history.dispose();
  });
});
