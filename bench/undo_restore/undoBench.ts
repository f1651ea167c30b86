// Runs in the browser page undoBench.html: a scene-like tree of N nodes (containers of nine
// leaves each), every node drawn by its own component as the scene canvas draws it, under the
// snapshot undo history. One leaf is moved twice, then undo and redo alternate; each step is
// timed from the call to the end of the frame that shows it, and the components that drew
// again are counted.
import { createApp, nextTick, reactive, ref, type App } from 'vue';
import { useUndoHistory } from '../../editor/document/useUndoHistory';
import { nodeView, redraws, type BenchNode } from './benchNodeView';

export interface UndoTimes {
  nodes: number;
  /** Median undo or redo step, ms. */
  step: number;
  /** Components drawn again per step (median). */
  redrawn: number;
}

const frameDone = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function generateScene(count: number): BenchNode {
  const children: BenchNode[] = [];
  let made = 0;
  while (made < count) {
    const group: BenchNode = { id: `group_${made}`, props: { x: (made % 40) * 30, y: Math.floor(made / 40) * 12, text: 'group' }, children: [] };
    made += 1;
    for (let leaf = 0; leaf < 9 && made < count; leaf++, made++) {
      group.children.push({ id: `leaf_${made}`, props: { x: leaf * 3, y: leaf * 2, text: `leaf ${made}` }, children: [] });
    }
    children.push(group);
  }
  return { id: 'root', props: { x: 0, y: 0, text: 'root' }, children };
}

export async function runUndoBenchmark(count: number, steps: number): Promise<UndoTimes> {
  const host = document.getElementById('app')!;
  const scene = reactive(generateScene(count));
  // Edits bump a revision, as the scene editor's edit channel does, so the history's own
  // watching costs the same at every size and the figure is the restore and the redraw.
  const revision = ref(0);
  const history = useUndoHistory(scene, { changes: () => revision.value });
  let app: App | null = null;
  try {
    app = createApp(nodeView, { node: scene });
    app.mount(host);
    await frameDone();
    history.reset();
    const leaf = scene.children[Math.floor(scene.children.length / 2)].children[0];
    for (const x of [40, 80]) {
      leaf.props.x = x;
      revision.value += 1;
      await nextTick();
      await pause(550);
    }
    await frameDone();
    const times: number[] = [];
    const redrawn: number[] = [];
    for (let i = 0; i < steps; i++) {
      redraws.count = 0;
      const start = performance.now();
      if (i % 2 === 0) history.undo();
      else history.redo();
      await frameDone();
      times.push(performance.now() - start);
      redrawn.push(redraws.count);
    }
    return { nodes: count, step: median(times), redrawn: median(redrawn) };
  } finally {
    history.dispose();
    app?.unmount();
  }
}
