import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nextTick, reactive } from 'vue';
import { useUndoHistory, type UndoHistory } from './useUndoHistory';
import { treeRevision } from './treeRevision';

/** What tells a history of a test document that it changed, as an editor's revision would. */
const changesOf = (target: object) => {
  const stamps = treeRevision();
  return () => stamps.stampOf(target);
};

interface Doc { name: string; items: number[]; extra?: string }

let doc: Doc;
let history: UndoHistory;

/** Lets the watcher see the change, then lets the debounce run out. */
async function settle(): Promise<void> {
  await nextTick();
  vi.advanceTimersByTime(500);
}

beforeEach(() => {
  vi.useFakeTimers();
  doc = reactive<Doc>({ name: 'a', items: [] });
  history = useUndoHistory(doc, { changes: changesOf(doc) });
  history.reset();
});

afterEach(() => {
  history.dispose();
  vi.useRealTimers();
});

describe('snapshot undo', () => {
  it('takes one snapshot per pause of 500 ms', async () => {
    doc.name = 'b';
    await nextTick();
    vi.advanceTimersByTime(400);
    doc.name = 'c';
    await nextTick();
    vi.advanceTimersByTime(400);
    doc.items.push(1);
    await settle();
    history.undo();
    expect(doc).toEqual({ name: 'a', items: [] });
    history.redo();
    expect(doc).toEqual({ name: 'c', items: [1] });
  });

  it('does nothing on undo right after a reset, or on redo at the newest', () => {
    history.undo();
    history.redo();
    expect(doc).toEqual({ name: 'a', items: [] });
  });

  it('keeps only the last 100 snapshots', async () => {
    for (let step = 1; step <= 101; step += 1) {
      doc.items = [step];
      await settle();
    }
    for (let step = 0; step < 150; step += 1) history.undo();
    expect(doc.items).toEqual([2]);
  });

  it('takes no snapshot of its own restores', async () => {
    doc.name = 'b';
    await settle();
    doc.name = 'c';
    await settle();
    history.undo();
    await settle();
    history.undo();
    expect(doc.name).toBe('a');
    history.redo();
    history.redo();
    expect(doc.name).toBe('c');
  });

  it('drops the redo steps when a new change is recorded', async () => {
    doc.name = 'b';
    await settle();
    history.undo();
    await nextTick();
    doc.name = 'x';
    await settle();
    history.redo();
    expect(doc.name).toBe('x');
    history.undo();
    expect(doc.name).toBe('a');
  });

  it('undoes an edit made less than 500 ms ago, and can redo it', async () => {
    doc.name = 'b';
    await settle();
    doc.name = 'c';
    await nextTick();
    history.undo();
    expect(doc.name).toBe('b');
    history.redo();
    expect(doc.name).toBe('c');
  });

  it('leaves keys that the snapshot lacks as they are', async () => {
    doc.name = 'b';
    await settle();
    doc.extra = 'kept';
    history.undo();
    history.undo();
    expect(doc.extra).toBe('kept');
  });

  it('restores into the live objects: an undo leaves records it did not change as they were', async () => {
    const scene = reactive({ nodes: [{ id: 'a', x: 0 }, { id: 'b', x: 0 }] });
    const sceneHistory = useUndoHistory(scene, { changes: changesOf(scene) });
    sceneHistory.reset();
    const [first, second] = scene.nodes;
    second.x = 5;
    await settle();
    scene.nodes.reverse();
    await settle();
    sceneHistory.undo();
    sceneHistory.undo();
    expect(scene.nodes).toEqual([{ id: 'a', x: 0 }, { id: 'b', x: 0 }]);
    expect(scene.nodes[0]).toBe(first);
    expect(scene.nodes[1]).toBe(second);
    sceneHistory.dispose();
  });

  it('stops watching once disposed', async () => {
    history.dispose();
    doc.name = 'b';
    await settle();
    history.undo();
    expect(doc.name).toBe('b');
  });
});

describe('the saved state in the history', () => {
  // A document with its own edit revision, as every editor has one.
  function savedDocument() {
    const edited = reactive<Doc>({ name: 'saved', items: [] });
    const state = reactive({ revision: 0, saved: 0 });
    const followed = useUndoHistory(edited, {
      changes: () => state.revision,
      // Once the restore's changes are counted, as an editor's revision counts them.
      saved: { isDirty: () => state.revision !== state.saved, backAtSaved: () => void nextTick(() => { state.saved = state.revision; }) },
    });
    // Each key press is a task of its own, so an undo's counting lands before the next press.
    const edit = async (change: () => void) => {
      change();
      state.revision++;
      await settle();
    };
    followed.reset();
    return { edited, state, followed, edit, dirty: () => state.revision !== state.saved };
  }

  it.each<[string, (d: ReturnType<typeof savedDocument>) => Promise<void>, boolean]>([
    ['an edit undone back to the file', async (d) => {
      await d.edit(() => { d.edited.name = 'b'; });
      d.followed.undo();
      d.state.revision++;
      await nextTick();
    }, false],
    ['an undo past the file', async (d) => {
      await d.edit(() => { d.edited.name = 'b'; });
      d.followed.markSaved();
      d.state.saved = d.state.revision;
      await d.edit(() => { d.edited.name = 'c'; });
      d.followed.undo();
      d.state.revision++;
      await nextTick();
      d.followed.undo();
      d.state.revision++;
      await nextTick();
    }, true],
    ['an undo back to a save made after edits', async (d) => {
      await d.edit(() => { d.edited.name = 'b'; });
      d.followed.markSaved();
      d.state.saved = d.state.revision;
      await d.edit(() => { d.edited.items.push(1); });
      d.followed.undo();
      d.state.revision++;
      await nextTick();
    }, false],
    ['a redo away from the file', async (d) => {
      await d.edit(() => { d.edited.name = 'b'; });
      d.followed.undo();
      d.state.revision++;
      await nextTick();
      d.followed.redo();
      d.state.revision++;
      await nextTick();
    }, true],
  ])('%s', async (_name, steps, dirty) => {
    const d = savedDocument();
    await steps(d);
    await nextTick();
    expect(d.dirty()).toBe(dirty);
    d.followed.dispose();
  });

  it('knows no saved state after a reset over a dirty document', async () => {
    const d = savedDocument();
    await d.edit(() => { d.edited.name = 'kept'; });
    d.followed.reset();
    await d.edit(() => { d.edited.name = 'more'; });
    d.followed.undo();
    d.state.revision++;
    await nextTick();
    expect(d.edited.name).toBe('kept');
    expect(d.dirty()).toBe(true);
    d.followed.dispose();
  });
});
