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

/** The canvas input over a chapter of one node at (0, 0) and a frame far to its right. */
function setUp() {
  const chapter = reactive<Chapter>({
    id: 'c', name: 'C', tags: [],
    nodes: [{ id: 'n', x: 0, y: 0, content: '', connections: [], brokenLinks: [] }],
    groups: [{ id: 'grp-1', name: 'G', x: 400, y: 0, width: 300, height: 200, nodeIds: [] }],
  });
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
        svg, view: useGraphView(ref(null)), selection: reactive(new Set<string>()), groups, changed,
        chapter: () => chapter, nodes: () => chapter.nodes, nodeById: find, playing: () => false,
        openNode: () => {}, openNodeMenu: () => {}, closeMenu: () => {}, connect: async () => {},
      });
      return () => h('svg', { ref: svg });
    },
  }));
  app.mount(document.createElement('div'));
  const pointer = (x: number, y: number) => new PointerEvent('pointermove', { clientX: x, clientY: y, button: 0, pointerId: 1, pointerType: 'mouse' });
  return { chapter, changed, input: input!, node: chapter.nodes[0] as StoryNode, pointer };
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
});
