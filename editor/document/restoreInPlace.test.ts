import { describe, expect, it } from 'vitest';
import { nextTick, reactive, toRaw, watch } from 'vue';
import { restoreInPlace } from './restoreInPlace';

interface Node { id: string; props: Record<string, unknown>; children: Node[]; [more: string]: unknown }

function scene(): Node & { meta: unknown; tags: unknown[] } {
  return {
    id: 'root', props: { name: 'Scene' }, meta: { version: 1 }, tags: ['x', 'y', { note: 'n' }],
    children: [
      { id: 'a', props: { x: 1, style: { color: 'red' } }, children: [] },
      { id: 'b', props: { x: 2 }, children: [{ id: 'b1', props: { text: 'hi' }, children: [] }] },
    ],
  };
}

function byId(node: Node, id: string): Node | undefined {
  if (node.id === id) return node;
  for (const child of node.children) {
    const found = byId(child, id);
    if (found) return found;
  }
  return undefined;
}

type Snapshot = ReturnType<typeof scene>;

// Each case edits a copy of the live scene into the snapshot it is restored to, and names
// the records whose objects must survive the restore.
const CASES: [string, (snap: Snapshot) => void, string[]][] = [
  ['a changed leaf', (s) => { s.children[0].props.x = 5; }, ['root', 'a', 'b', 'b1']],
  ['a changed deep leaf', (s) => { (s.children[0].props.style as { color: string }).color = 'blue'; }, ['a', 'b', 'b1']],
  ['an added member', (s) => { s.children.push({ id: 'c', props: {}, children: [] }); }, ['a', 'b', 'b1']],
  ['a removed member', (s) => { s.children.splice(0, 1); }, ['b', 'b1']],
  ['reordered ids', (s) => { s.children.reverse(); }, ['a', 'b', 'b1']],
  ['a member moved to another parent', (s) => { s.children[0].children.push(s.children[1].children.pop()!); }, ['a', 'b']],
  ['a changed type', (s) => { s.children[0].props = 'none' as never; s.meta = [1, 2]; }, ['a', 'b', 'b1']],
  ['a removed nested key', (s) => { delete s.children[1].props.x; }, ['a', 'b', 'b1']],
  ['a record whose keys come back in another order', (s) => { s.children[0] = { children: [], props: s.children[0].props, id: 'a' }; }, ['b', 'b1']],
  ['a list without ids', (s) => { s.tags = [{ note: 'm' }, 'y']; }, ['a', 'b', 'b1']],
];

describe('restoreInPlace', () => {
  it.each(CASES)('after %s, equals the snapshot and keeps what did not change', (_name, edit, kept) => {
    const live = reactive(scene());
    const before = new Map(['root', 'a', 'b', 'b1'].map((id) => [id, toRaw(byId(live, id))]));
    const snapshot = JSON.parse(JSON.stringify(live)) as Snapshot;
    edit(snapshot);
    const text = JSON.stringify(snapshot);
    restoreInPlace(live, JSON.parse(text) as Snapshot);
    expect(JSON.stringify(live)).toBe(text);
    for (const id of kept) expect(toRaw(byId(live, id)), id).toBe(before.get(id));
  });

  it('gives two snapshot members of one id two objects', () => {
    const live = reactive(scene());
    const snapshot = JSON.parse(JSON.stringify(live)) as Snapshot;
    snapshot.children = [snapshot.children[0], { ...snapshot.children[0], props: { x: 9 } }];
    restoreInPlace(live, snapshot);
    expect(toRaw(live.children[0])).not.toBe(toRaw(live.children[1]));
    expect(live.children.map((child) => child.props.x)).toEqual([1, 9]);
  });

  it('leaves top-level keys the snapshot lacks, and wakes the watchers of what changed only', async () => {
    const live = reactive({ ...scene(), extra: 'kept' });
    const snapshot = JSON.parse(JSON.stringify(live)) as Snapshot & { extra?: string };
    delete snapshot.extra;
    snapshot.children[0].props.x = 7;
    const woken = { changed: 0, unchanged: 0 };
    watch(() => live.children[0].props.x, () => { woken.changed += 1; });
    watch(() => live.children[1], () => { woken.unchanged += 1; }, { deep: true });
    restoreInPlace(live, snapshot);
    await nextTick();
    expect(live.extra).toBe('kept');
    expect(live.children[0].props.x).toBe(7);
    expect(woken).toEqual({ changed: 1, unchanged: 0 });
  });
});
