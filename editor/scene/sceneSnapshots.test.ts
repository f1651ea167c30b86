import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nextTick, reactive, toRaw } from 'vue';
import { useUndoHistory, type UndoHistory } from '../document/useUndoHistory';
import { recordText, sceneSnapshots } from './sceneSnapshots';
import type { SceneNode } from './sceneTypes';
import { fixtureNode } from './testing/memoryProject';
import { treeRevision } from '../document/treeRevision';

/** What tells a history of a test document that it changed, as an editor's revision would. */
const changesOf = (target: object) => {
  const stamps = treeRevision();
  return () => stamps.stampOf(target);
};

type Edit = (root: SceneNode) => void;

function scene(): SceneNode {
  return fixtureNode('container', '__root__', {
    props: { bgColor: 'white' },
    children: [
      fixtureNode('container', 'con-a', {
        children: [
          fixtureNode('text', 'tex-a1', { props: { content: 'one', css: ['color: red'], states: [{ name: 'hover', css: [] }] } }),
          fixtureNode('container', 'con-a2', { children: [fixtureNode('image', 'ima-a2x', { props: { src: 'a.png' } })] }),
        ],
      }),
      fixtureNode('text', 'tex-b', { xUnit: '%', props: { content: 'two' } }),
      fixtureNode('button', 'but-c'),
    ],
  });
}

const at = (root: SceneNode, ...path: number[]) => path.reduce((node, i) => node.children[i], root);
const textOf = (root: SceneNode) => JSON.stringify(toRaw(root));

/** Lets the watcher see the change, then lets the debounce run out. */
async function settle(): Promise<void> {
  await nextTick();
  vi.advanceTimersByTime(500);
}

/**
 * The same scene twice, one under the scene codec and one under the JSON text snapshots:
 * every step is made on both, and both must end up serialising alike.
 */
function twins() {
  const ours = reactive(scene()) as SceneNode;
  const plain = reactive(scene()) as SceneNode;
  const histories: UndoHistory[] = [useUndoHistory(ours, { changes: changesOf(ours), snapshots: sceneSnapshots() }), useUndoHistory(plain, { changes: changesOf(plain) })];
  for (const history of histories) history.reset();
  return {
    ours,
    plain,
    edit(edit: Edit) {
      edit(ours);
      edit(plain);
    },
    undo() { for (const history of histories) history.undo(); },
    redo() { for (const history of histories) history.redo(); },
    expectAlike() { expect(textOf(ours)).toBe(textOf(plain)); },
    dispose() { for (const history of histories) history.dispose(); },
  };
}

beforeEach(() => { vi.useFakeTimers(); });
afterEach(() => { vi.useRealTimers(); });

const EDITS: [string, Edit][] = [
  ['a moved node', (root) => { at(root, 1).x += 10; at(root, 1).y = 7; }],
  ['a changed prop deep in a container', (root) => { (at(root, 0, 0).props.states as { css: string[] }[])[0].css.push('opacity: 0.5'); }],
  ['a renamed node', (root) => { at(root, 0, 1, 0).name = 'Backdrop'; }],
  ['an added child', (root) => { at(root, 0).children.splice(1, 0, fixtureNode('text', 'tex-new', { props: { content: 'new' } })); }],
  ['a removed child', (root) => { root.children.splice(1, 1); }],
  ['reordered children', (root) => { root.children.reverse(); }],
  ['a node moved to another container', (root) => { at(root, 0, 1).children.push(root.children.splice(2, 1)[0]); }],
  ['a field of the root', (root) => { root.props.bgColor = 'black'; }],
  ['a key added', (root) => { at(root, 0, 0).locked = true; }],
  ['a key removed', (root) => { delete at(root, 1).xUnit; }],
  ['a key put back at the end', (root) => { const node = at(root, 1) as unknown as Record<string, unknown>; const { name } = node; delete node.name; node.name = name; }],
  ['props replaced whole', (root) => { at(root, 2).props = { css: ['color: blue'] }; }],
  ['a container emptied', (root) => { at(root, 0).children = []; }],
  ['a key added to the root', (root) => { root.locked = true; }],
  ['a sibling with the same id', (root) => { root.children.push(fixtureNode('image', 'tex-b')); root.children.reverse(); }],
  ['a list of children holding something else', (root) => { at(root, 0).children.push(null as unknown as SceneNode); }],
  ['a node whose children are not a list', (root) => { delete (at(root, 0, 1) as Partial<SceneNode>).children; }],
];

type RandomEdit = (root: SceneNode, path: number[], value: number, fresh: SceneNode) => void;
const fields = (node: SceneNode) => node as unknown as Record<string, unknown>;
const listOf = (node: SceneNode): SceneNode[] | null => (Array.isArray(node.children) ? node.children : null);

// Each edits the node at `path`, whatever shape the random steps before left it in.
const RANDOM_EDITS: RandomEdit[] = [
  (root, path, value) => { at(root, ...path).x = value; },
  (root, path, value) => { at(root, ...path).props.content = `text ${value}`; },
  (root, path, value) => { at(root, ...path).name = `node ${value}`; },
  (root, path, value, fresh) => { const kids = listOf(at(root, ...path)); kids?.splice(value % (kids.length + 1), 0, fresh); },
  (root, path, value) => { const kids = listOf(at(root, ...path)); if (kids && kids.length > 0) kids.splice(value % kids.length, 1); },
  (root, path) => { listOf(at(root, ...path))?.reverse(); },
  (root, path) => { const node = at(root, ...path); if (node.locked) delete node.locked; else node.locked = true; },
  (root, path) => {
    // A member holding undefined has no text, so no snapshot can tell where it stood (a
    // restore leaves it, where the JSON text would drop it): these edits make none.
    const node = fields(at(root, ...path));
    if (node.name === undefined) return;
    const { name } = node;
    delete node.name;
    node.name = name;
  },
  (root, path, value) => { at(root, ...path).props = { css: [`width: ${value}px`] }; },
  (root, path) => {
    if (path.length === 0) return;
    const parent = at(root, ...path.slice(0, -1));
    root.children.push(...parent.children.splice(path[path.length - 1], 1));
  },
  (root, _path, value) => { root.props.bgColor = `#${value}`; },
  (root, path) => {
    const node = at(root, ...path);
    if (path.length > 0 && node.id !== undefined) at(root, ...path.slice(0, -1)).children.push(fixtureNode('image', node.id));
  },
  (root, path) => { if (path.length > 0) delete fields(at(root, ...path)).id; },
  (root, path) => { const node = fields(at(root, ...path)); if (Array.isArray(node.children)) delete node.children; else node.children = []; },
  (root, path, value) => {
    const { props } = at(root, ...path);
    if (Array.isArray(props.css)) (props.css as string[]).push(`top: ${value}px`);
    else props.css = [];
  },
];

describe('scene snapshots', () => {
  it.each(EDITS)('after %s, undo and redo restore what the JSON text would', async (_name, edit) => {
    const scene = twins();
    const states = [textOf(scene.ours)];
    scene.edit(edit);
    await settle();
    states.push(textOf(scene.ours));
    scene.edit((root) => { at(root, 0).w = 321; });
    await settle();
    states.push(textOf(scene.ours));
    const rootKeyAdded = 'locked' in scene.ours;
    for (const [step, state] of [[scene.undo, 1], [scene.undo, 0], [scene.redo, 1], [scene.redo, 2], [scene.undo, 1]] as const) {
      step();
      scene.expectAlike();
      // The top level keeps keys the snapshot lacks, so the text differs by those alone.
      if (!rootKeyAdded) expect(textOf(scene.ours)).toBe(states[state]);
    }
    scene.dispose();
  });

  // A small generator with fixed seeds, so that a failure can be replayed.
  it.each([7, 1913, 95031])('follows the JSON text snapshots over random edits, undos and redos (seed %i)', async (start) => {
    let seed = start;
    const random = (below: number) => {
      seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
      return Math.floor((seed / 4294967296) * below);
    };
    const scene = twins();
    let made = 0;
    const paths = (node: SceneNode, path: number[] = []): number[][] => [
      path,
      ...(Array.isArray(node.children) ? node.children.flatMap((child, i) => paths(child, [...path, i])) : []),
    ];
    for (let round = 0; round < 400; round += 1) {
      const choice = random(10);
      if (choice === 0) scene.undo();
      else if (choice === 1) scene.redo();
      else {
        const all = paths(scene.ours);
        const path = all[random(all.length)];
        const [kind, value] = [random(RANDOM_EDITS.length), random(1000)];
        made += 1;
        const fresh = fixtureNode('text', `new-${made}`);
        scene.edit((root) => RANDOM_EDITS[kind](root, path, value, structuredClone(fresh)));
      }
      // Some edits are undone before their pause runs out.
      if (random(3) > 0) await settle();
      else await nextTick();
      scene.expectAlike();
    }
    scene.dispose();
  });

  it('reuses the record of a subtree that did not change', () => {
    const root = reactive(scene()) as SceneNode;
    const codec = sceneSnapshots();
    const first = codec.take(root);
    expect(codec.take(root)).toBe(first);
    at(root, 0, 0).x = 50;
    const second = codec.take(root);
    expect(second).not.toBe(first);
    expect(second.children![0].children![0]).not.toBe(first.children![0].children![0]);
    expect(second.children![0].children![1]).toBe(first.children![0].children![1]);
    expect(second.children![1]).toBe(first.children![1]);
    expect(second.children![2]).toBe(first.children![2]);
    expect(codec.equal(second, first)).toBe(false);
    expect(recordText(second)).toBe(textOf(root));
  });

  const everyNode = (node: SceneNode): SceneNode[] => [node, ...node.children.flatMap(everyNode)];
  const ALL_IDS = everyNode(scene()).map((node) => node.id);

  it.each<[string, Edit, string[]]>([
    ['a moved node', EDITS[0][1], ALL_IDS],
    ['reordered children', EDITS[5][1], ALL_IDS],
    // A list follows its own ids only, so a node that comes back from another list is new.
    ['a node moved to another container', EDITS[6][1], ALL_IDS.filter((id) => id !== 'but-c')],
    ['a removed child', EDITS[4][1], ALL_IDS.filter((id) => id !== 'tex-b')],
    ['a key put back at the end', EDITS[10][1], ALL_IDS.filter((id) => id !== 'tex-b')],
  ])('an undo after %s keeps the live objects of the nodes it can', async (_name, edit, kept) => {
    const root = reactive(scene()) as SceneNode;
    const history = useUndoHistory(root, { changes: changesOf(root), snapshots: sceneSnapshots() });
    history.reset();
    const before = textOf(root);
    const objects = new Map(everyNode(root).map((node) => [node.id, node]));
    edit(root);
    await settle();
    history.undo();
    expect(textOf(root)).toBe(before);
    const after = new Map(everyNode(root).map((node) => [node.id, node]));
    for (const id of kept) expect(after.get(id), id).toBe(objects.get(id));
    history.dispose();
  });

  it('keeps older snapshots as they were when the restored scene is edited again', async () => {
    const root = reactive(scene()) as SceneNode;
    const history = useUndoHistory(root, { changes: changesOf(root), snapshots: sceneSnapshots() });
    history.reset();
    const original = textOf(root);
    const css = () => at(root, 0, 0).props.css as string[];
    css().push('font-size: 12px');
    await settle();
    const once = textOf(root);
    css().push('font-size: 14px');
    await settle();
    history.undo();
    await nextTick();
    // Changes the lists the undo just put back, in place.
    css().push('margin: 0');
    (at(root, 0, 0).props.states as { css: string[] }[])[0].css.push('opacity: 0');
    await settle();
    history.undo();
    expect(textOf(root)).toBe(once);
    history.undo();
    expect(textOf(root)).toBe(original);
    history.dispose();
  });
});
