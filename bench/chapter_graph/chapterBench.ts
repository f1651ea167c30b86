// Runs in the browser page chapterBench.html: the chapter graph as the chapter window shows it
// (the story store with its persistence, the undo history over the chapter, the editor's
// context menu), on a generated chapter of N nodes with 2N links. Each interaction comes
// through the browser's real mouse and keyboard (run.mjs provides them) and is timed from the
// moment the browser took it to the end of the frame that shows it (a task queued from that
// frame's callback).
import { createApp, h, nextTick, ref, type App } from 'vue';
import { installShell } from '../../editor/shell/installShell';
import contextMenu from '../../editor/shell/contextMenu.vue';
import { useStoryStore } from '../../editor/story/storyStore';
import { useUndoHistory } from '../../editor/document/useUndoHistory';
import { chapterSnapshots } from '../../editor/story/chapterSnapshots';
import type { Chapter, StoryNode } from '../../editor/story/model';
import chapterGraph from '../../editor/story/graph/chapterGraph.vue';
import { frameDone, pressablePoint, realInput, timeRealInputs, until, type BenchInput } from '../pageTiming';

export interface ChapterTimes {
  nodes: number;
  open: number;
  pan: number;
  drag: number;
  rename: number;
  /** A rename as a person makes them, 400 ms after the last: the kept-edits writes land among them. */
  spacedRename: number;
}

declare global {
  interface Window {
    /** Told when each measured part starts (its name) and ends (null), for a profiler to follow. */
    chapterBenchPhase?: (name: string | null) => Promise<void>;
  }
}

const phase = async (name: string | null) => { await window.chapterBenchPhase?.(name); };

const gridColumns = (count: number) => Math.ceil(Math.sqrt(count));

/** N nodes on a grid, each linking to the next two, so 2N links. */
function generateChapter(count: number): Chapter {
  const columns = gridColumns(count);
  const nodes: StoryNode[] = [];
  for (let i = 0; i < count; i++) {
    const links = [1, 2].map((step) => `node_${(i + step) % count}`);
    nodes.push({
      id: `node_${i}`, x: (i % columns) * 220, y: Math.floor(i / columns) * 120,
      content: `Passage ${i}, where the tale goes on.\n${links.map((id) => `<link ${id}>Go on</link>`).join('\n')}`,
      connections: links, brokenLinks: [], isStartNode: i === 0,
    });
  }
  return { id: `bench-${count}`, nodes, groups: [] } as unknown as Chapter;
}

const centreOf = (element: Element) => {
  const box = element.getBoundingClientRect();
  return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
};

/** A mouse drag with `button` from `from`, its moves timed; the release is left to the caller. */
async function timedDrag(steps: number, button: 'left' | 'middle', from: { x: number; y: number }, shown: (index: number) => boolean): Promise<number> {
  const step = (i: number): BenchInput => ({ move: { x: from.x + (i + 1) * 3, y: from.y + (i + 1) * 2 } });
  await realInput({ move: from });
  await realInput({ down: button });
  return timeRealInputs(steps, 'pointermove', step, shown);
}

export async function runChapterBenchmark(count: number, steps: number): Promise<ChapterTimes> {
  localStorage.clear();
  const host = document.getElementById('app')!;
  const chapter = generateChapter(count);
  const graph = ref<InstanceType<typeof chapterGraph> | null>(null);
  let app: App | null = null;
  try {
    const openStart = performance.now();
    app = createApp({ render: () => [story.editingChapter ? h(chapterGraph, { ref: graph, chapter: story.editingChapter }) : null, h(contextMenu)] });
    await installShell(app);
    const story = useStoryStore();
    story.loadChapter(chapter, { projectID: 'bench', path: 'chapters/bench.chapter' });
    const history = useUndoHistory(story.editingChapter!, { changes: () => story.chapterRevision, snapshots: chapterSnapshots() });
    history.reset();
    app.mount(host);
    await nextTick();
    await frameDone();
    const open = performance.now() - openStart;
    const view = graph.value!.view;

    // Pan: a middle-button drag on the canvas background.
    const background = host.querySelector('.graph-background')!;
    const panFrom = pressablePoint(background, background.getBoundingClientRect());
    const panX = view.panX;
    await phase('pan');
    const pan = await timedDrag(steps, 'middle', panFrom, (i) => view.panX === panX + (i + 1) * 3);
    await phase(null);
    await realInput({ up: 'middle' });
    await frameDone();

    // Drag: the first node, pressed on its box where it is on screen.
    const first = host.querySelector<SVGGElement>('.graph-node[data-node-id="node_0"]')!;
    const firstBox = first.querySelector('.graph-node-box')!;
    const { x, y } = story.editingChapter!.nodes[0];
    const movedTo = (i: number) => `translate(${x + (i + 1) * 3} ${y + (i + 1) * 2})`;
    await phase('drag');
    const drag = await timedDrag(steps, 'left', pressablePoint(firstBox, firstBox.getBoundingClientRect()), (i) => first.getAttribute('transform') === movedTo(i));
    await phase(null);
    await realInput({ up: 'left' });
    await frameDone();
    if (story.editingChapter!.nodes[0].x === x) throw new Error('chapterBench: the drag did not move the node');

    // Rename: the node in the middle of the grid, which two others link to, back and forth as
    // an author renames: its menu's Rename, the new title typed into the field, Enter. The view
    // is put on it first, so the canvas is full of nodes at either size.
    const columns = gridColumns(count);
    const middle = Math.floor(Math.ceil(count / columns) / 2) * columns + Math.floor(columns / 2);
    const target = story.editingChapter!.nodes[middle];
    Object.assign(view, { panX: 600 - target.x - 75, panY: 400 - target.y - 30, zoom: 1 });
    await frameDone();
    const names = [[`node_${middle}`, `Renamed ${middle}`], [`renamed_${middle}`, `Node ${middle}`]];
    const nodeElement = (id: string) => host.querySelector(`.graph-node[data-node-id="${id}"]`);
    let lastShown = performance.now();
    let renamesDone = 0;
    const startRename = async (gap: number) => {
      const [from, title] = names[renamesDone % 2];
      // The last rename's menu has faded out, as it has before an author's next right click.
      await until(() => document.querySelector('.context-menu') === null, 'the node menu to close');
      const box = nodeElement(from)!.querySelector('.graph-node-box')!;
      await realInput({ click: { ...pressablePoint(box, box.getBoundingClientRect()), button: 'right' } });
      await until(() => document.querySelector('.context-menu-item') !== null, 'the node menu to open');
      const entry = [...document.querySelectorAll('.context-menu-item')].find((item) => item.textContent?.trim() === 'Rename')!;
      await realInput({ click: centreOf(entry) });
      const field = () => host.querySelector<HTMLInputElement>('.graph-rename');
      await until(() => document.activeElement === field() && field()!.selectionEnd === field()!.value.length, 'the rename field to take the keys');
      await realInput({ type: title });
      await until(() => field()?.value === title, 'the title to be typed');
      const due = lastShown + gap;
      if (performance.now() < due) await new Promise((resolve) => setTimeout(resolve, due - performance.now()));
    };
    const renamed = () => {
      const [, title] = names[renamesDone % 2];
      const [to] = names[(renamesDone + 1) % 2];
      if (nodeElement(to)?.querySelector('.graph-node-title')?.textContent !== title || host.querySelector('.graph-rename') !== null) return false;
      lastShown = performance.now();
      renamesDone += 1;
      return true;
    };
    const renames = (gap: number) => timeRealInputs(Math.min(steps, 10), 'keydown', () => ({ press: 'Enter' }), renamed, () => startRename(gap));
    await phase('rename');
    const rename = await renames(0);
    await phase('spacedRename');
    const spacedRename = await renames(400);
    await phase(null);
    history.dispose();
    return { nodes: count, open, pan, drag, rename, spacedRename };
  } finally {
    app?.unmount();
    localStorage.clear();
  }
}
