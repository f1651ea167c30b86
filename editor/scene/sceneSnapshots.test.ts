import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nextTick, reactive, toRaw } from 'vue';
import { useUndoHistory, type UndoHistory } from '../story/useUndoHistory';
import { recordText, sceneSnapshots } from './sceneSnapshots';
import type { SceneNode } from './sceneTypes';
import { fixtureNode } from './testing/memoryProject';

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
  const histories: UndoHistory[] = [useUndoHistory(ours, { snapshots: sceneSnapshots() }), useUndoHistory(plain)];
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
  (root, path) => { const node = fields(at(root, ...path)); const { name } = node; delete node.name; node.name = name; },
  (root, path, value) => { at(root, ...path).props = { css: [`width: ${value}px`] }; },
  (root, path) => {
    if (path.length === 0) return;
    const parent = at(root, ...path.slice(0, -1));
    root.children.push(...parent.children.splice(path[path.length - 1], 1));
  },
  (root, _path, value) => { root.props.bgColor = `#${value}`; },
  (root, path) => {
    if (path.length === 0) return;
    const node = at(root, ...path);
    at(root, ...path.slice(0, -1)).children.push(fixtureNode('image', node.id));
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

  it('follows the JSON text snapshots over random edits, undos and redos', async () => {
    // A small fixed generator, so that a failure can be replayed.
    let seed = 7;
    const random = (below: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return Math.floor((seed / 2147483648) * below);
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

  it('keeps the live objects of what an undo did not change, and restores the edited one in place', async () => {
    const root = reactive(scene()) as SceneNode;
    const history = useUndoHistory(root, { snapshots: sceneSnapshots() });
    history.reset();
    const before = textOf(root);
    const [container, moved, other] = root.children;
    const inner = at(root, 0, 1);
    moved.x = 99;
    await settle();
    history.undo();
    expect(textOf(root)).toBe(before);
    expect(root.children[0]).toBe(container);
    expect(at(root, 0, 1)).toBe(inner);
    expect(root.children[1]).toBe(moved);
    expect(root.children[2]).toBe(other);
    history.dispose();
  });

  it('keeps older snapshots as they were when the restored scene is edited again', async () => {
    const root = reactive(scene()) as SceneNode;
    const history = useUndoHistory(root, { snapshots: sceneSnapshots() });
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
