// Runs in the browser page chapterBench.html: the chapter graph as the chapter window shows it
// (the story store with its persistence, the undo history over the chapter), on a generated
// chapter of N nodes with 2N links. Each interaction is timed from its input to the end of the
// frame that shows it (a task queued from that frame's callback), through the graph's own
// pointer handlers.
import { createApp, h, nextTick, type App } from 'vue';
import { installShell } from '../../editor/shell/installShell';
import { useStoryStore } from '../../editor/story/storyStore';
import { useUndoHistory } from '../../editor/document/useUndoHistory';
import { chapterSnapshots } from '../../editor/story/chapterSnapshots';
import type { Chapter, StoryNode } from '../../editor/story/model';
import chapterGraph from '../../editor/story/graph/chapterGraph.vue';
import { frameDone, pointer, timeSpacedSteps, timeSteps } from '../pageTiming';

export interface ChapterTimes {
  nodes: number;
  open: number;
  pan: number;
  drag: number;
  rename: number;
  /** A rename as a person makes them, 400 ms after the last: the kept-edits writes land among them. */
  spacedRename: number;
}

/** N nodes on a grid, each linking to the next two, so 2N links. */
function generateChapter(count: number): Chapter {
  const columns = Math.ceil(Math.sqrt(count));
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

export async function runChapterBenchmark(count: number, steps: number): Promise<ChapterTimes> {
  localStorage.clear();
  const host = document.getElementById('app')!;
  const chapter = generateChapter(count);
  let app: App | null = null;
  try {
    const openStart = performance.now();
    app = createApp({ render: () => (story.editingChapter ? h(chapterGraph, { chapter: story.editingChapter }) : null) });
    await installShell(app);
    const story = useStoryStore();
    story.loadChapter(chapter, { projectID: 'bench', path: 'chapters/bench.chapter' });
    const history = useUndoHistory(story.editingChapter!, { changes: () => story.chapterRevision, snapshots: chapterSnapshots() });
    history.reset();
    app.mount(host);
    await nextTick();
    await frameDone();
    const open = performance.now() - openStart;

    const svg = host.querySelector('svg.chapter-graph-svg')!;
    const background = host.querySelector('.graph-background')!;
    // Pan: a shift-drag on the background.
    pointer('pointerdown', background, 600, 400, { shiftKey: true });
    const pan = await timeSteps(steps, (i) => pointer('pointermove', svg, 600 + (i + 1) * 3, 400 + (i + 1) * 2));
    pointer('pointerup', svg, 600 + steps * 3, 400 + steps * 2, { buttons: 0 });
    await frameDone();

    // Drag: the first node drawn, pressed where it is on screen.
    const nodeElement = host.querySelector('.graph-node .graph-node-box')!;
    const box = nodeElement.getBoundingClientRect();
    const at = { x: box.left + 20, y: box.top + 20 };
    pointer('pointerdown', nodeElement, at.x, at.y);
    const drag = await timeSteps(steps, (i) => pointer('pointermove', svg, at.x + (i + 1) * 3, at.y + (i + 1) * 2));
    pointer('pointerup', svg, at.x + steps * 3, at.y + steps * 2, { buttons: 0 });
    await frameDone();

    // Rename: the node in the middle, which two others link to, back and forth.
    const middle = Math.floor(count / 2);
    const renameStep = (i: number) => {
      const [from, to] = i % 2 === 0 ? [`node_${middle}`, `renamed_${middle}`] : [`renamed_${middle}`, `node_${middle}`];
      story.changeNodeID(from, to);
      story.markChapterEdited();
    };
    const rename = await timeSteps(Math.min(steps, 10), renameStep);
    const spacedRename = await timeSpacedSteps(Math.min(steps, 10), 400, renameStep);
    history.dispose();
    return { nodes: count, open, pan, drag, rename, spacedRename };
  } finally {
    app?.unmount();
    localStorage.clear();
  }
}
