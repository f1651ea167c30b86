// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createApp, defineComponent, h, reactive, ref, type App } from 'vue';
import type { Chapter, StoryNode } from '../model';
import { useChapterGroups } from '../useChapterGroups';
import { NODE_HEIGHT, NODE_WIDTH } from './graphGeometry';
import { useChapterGraphInput } from './useChapterGraphInput';
import { useGraphView } from './useGraphView';

let app: App | null = null;
afterEach(() => {
  app?.unmount();
  app = null;
});

/** The canvas input over a chapter of nodes (by default one at (0, 0)) and a frame far to their right. */
function setUp(ids: string[] = ['n']) {
  const chapter = reactive<Chapter>({
    id: 'c', name: 'C', tags: [],
    nodes: ids.map((id, index) => ({ id, x: 0, y: index * (NODE_HEIGHT + 20), content: '', connections: [], brokenLinks: [] })),
    groups: [{ id: 'grp-1', name: 'G', x: 400, y: 0, width: 600, height: 600, nodeIds: [] }],
  });
  const selection = reactive(new Set<string>());
  const changed = vi.fn();
  let input: ReturnType<typeof useChapterGraphInput> | null = null;
  const find = (id: string) => chapter.nodes.find((node) => node.id === id);
  app = createApp(defineComponent({
    setup() {
      const svg = ref<SVGSVGElement | null>(null);
      const groups = useChapterGroups({
        getGroups: () => chapter.groups,
        getNodeRect: (id) => { const node = find(id); return node ? { x: node.x, y: node.y, width: NODE_WIDTH, height: NODE_HEIGHT } : null; },
        moveNode: () => {},
      });
      input = useChapterGraphInput({
        svg, view: useGraphView(ref(null)), selection, groups, changed,
        chapter: () => chapter, nodes: () => chapter.nodes, nodeById: find, playing: () => false,
        openNode: () => {}, openNodeMenu: () => {}, closeMenu: () => {}, connect: async () => {},
      });
      return () => h('svg', { ref: svg });
    },
  }));
  app.mount(document.createElement('div'));
  const pointer = (x: number, y: number) => new PointerEvent('pointermove', { clientX: x, clientY: y, button: 0, pointerId: 1, pointerType: 'mouse' });
  return { chapter, changed, selection, input: input!, node: chapter.nodes[0] as StoryNode, pointer };
}

describe('releasing a node drag', () => {
  it('marks nothing for a press that moves nothing and joins no frame', async () => {
    const { changed, input, node, pointer } = setUp();
    input.onNodeDown(node, pointer(10, 10));
    input.onUp(pointer(10, 10));
    await Promise.resolve();
    expect(changed).not.toHaveBeenCalled();
  });

  it('counts joining a frame as an edit of its own, after the moves', async () => {
    const { chapter, changed, input, node, pointer } = setUp();
    input.onNodeDown(node, pointer(10, 10));
    input.onMove(pointer(510, 60));
    const moves = changed.mock.calls.length;
    input.onUp(pointer(510, 60));
    await Promise.resolve();
    expect(chapter.groups[0].nodeIds).toEqual(['n']);
    expect([moves, changed.mock.calls.length]).toEqual([1, 2]);
  });

  it('reconciles every dragged node with the frames, not only the first that changes', async () => {
    const { chapter, changed, selection, input, node, pointer } = setUp(['a', 'b', 'c']);
    for (const id of ['a', 'b', 'c']) selection.add(id);
    input.onNodeDown(node, pointer(10, 10));
    input.onMove(pointer(510, 60));
    input.onUp(pointer(510, 60));
    await Promise.resolve();
    expect([...chapter.groups[0].nodeIds].sort()).toEqual(['a', 'b', 'c']);
    expect(changed).toHaveBeenCalledTimes(2);

    // And out again, together.
    input.onNodeDown(chapter.nodes[2], pointer(510, 60));
    input.onMove(pointer(10, 10));
    input.onUp(pointer(10, 10));
    await Promise.resolve();
    expect(chapter.groups[0].nodeIds).toEqual([]);
  });
});
