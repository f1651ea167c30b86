import { describe, expect, it, vi } from 'vitest';
import { commandMenu } from '../../shell/commandTable';
import type { StoryNode } from '../model';
import { CANVAS_MENU, GROUP_MENU, NODE_MENU, type ChapterGraphActions, type NodeMenuContext } from './chapterCommands';

function node(extra: Partial<StoryNode> = {}): StoryNode {
  return { id: 'hall', x: 0, y: 0, content: '', connections: [], brokenLinks: [], ...extra };
}

function actions(): ChapterGraphActions {
  return {
    openNode: vi.fn(), startRename: vi.fn(), duplicate: vi.fn(), editNote: vi.fn(), removeNote: vi.fn(), fixBrokenLinks: vi.fn(),
    playFrom: vi.fn(), setStart: vi.fn(), remove: vi.fn(), addNodeAt: vi.fn(), renameGroup: vi.fn(), deleteGroup: vi.fn(),
  };
}

const t = (key: string) => key;
/** Each drawn entry as its label, with the marks it carries. */
const drawn = (context: NodeMenuContext) => commandMenu(NODE_MENU, context, t).map((item) =>
  [item.label, ...(item.dividerBefore ? ['divider'] : []), ...(item.danger ? ['danger'] : []), ...(item.disabled ? ['disabled'] : [])].join(' '));

describe('the chapter graph\'s node menu', () => {
  it.each([
    ['one plain node', { node: node({ brokenLinks: ['cave'] }) }, [
      'storyEditor.menu.edit', 'storyEditor.menu.rename', 'storyEditor.menu.duplicate', 'storyEditor.menu.addNote',
      'storyEditor.menu.fixBrokenLinks divider', 'storyEditor.menu.testFromHere', 'storyEditor.menu.setAsStart',
      'storyEditor.menu.delete divider danger',
    ]],
    ['the start node with a note, while playing', { node: node({ isStartNode: true, note: 'n' }), playing: true, includesStart: true }, [
      'storyEditor.menu.edit', 'storyEditor.menu.rename', 'storyEditor.menu.duplicate', 'storyEditor.menu.editNote',
      'storyEditor.menu.removeNote', 'storyEditor.menu.fixBrokenLinks divider disabled', 'storyEditor.menu.jumpHere',
      'storyEditor.menu.delete divider danger disabled',
    ]],
    ['a selection of two', { nodeIds: ['hall', 'well'] }, [
      'storyEditor.menu.edit', 'storyEditor.menu.rename', 'storyEditor.menu.duplicateNodes', 'storyEditor.menu.addNote',
      'storyEditor.menu.fixBrokenLinks divider disabled', 'storyEditor.menu.testFromHere', 'storyEditor.menu.setAsStart',
      'storyEditor.menu.deleteNodes divider danger',
    ]],
  ])('for %s', (_name, state, expected) => {
    expect(drawn({ actions: actions(), node: node(), nodeIds: ['hall'], playing: false, includesStart: false, ...state })).toEqual(expected);
  });

  it('acts on the clicked node, or on every node of the selection', () => {
    const a = actions();
    const clicked = node({ brokenLinks: ['cave'] });
    const items = commandMenu(NODE_MENU, { actions: a, node: clicked, nodeIds: ['hall', 'well'], playing: false, includesStart: false }, t);
    for (const item of items) item.action?.();
    expect(a.openNode).toHaveBeenCalledWith(clicked);
    expect(a.startRename).toHaveBeenCalledWith('hall');
    expect(a.duplicate).toHaveBeenCalledWith(['hall', 'well']);
    expect(a.remove).toHaveBeenCalledWith(['hall', 'well']);
    expect([a.editNote, a.fixBrokenLinks, a.playFrom, a.setStart].map((action) => vi.mocked(action).mock.calls)).toEqual([[[clicked]], [[clicked]], [[clicked]], [[clicked]]]);
  });
});

describe('the frame and canvas menus', () => {
  it('edit a frame\'s name or delete it, and add a node where the canvas was clicked', () => {
    const a = actions();
    const group = commandMenu(GROUP_MENU, { actions: a, groupId: 'grp-1' }, t);
    expect(group.map((item) => [item.label, item.dividerBefore === true, item.danger === true]))
      .toEqual([['storyEditor.menu.editGroupName', false, false], ['storyEditor.menu.deleteGroup', true, true]]);
    group.forEach((item) => item.action?.());
    const canvas = commandMenu(CANVAS_MENU, { actions: a, point: { x: 5, y: 7 } }, t);
    expect(canvas.map((item) => item.label)).toEqual(['storyEditor.menu.addNode']);
    canvas[0].action?.();
    expect([a.renameGroup, a.deleteGroup, a.addNodeAt].map((action) => vi.mocked(action).mock.calls)).toEqual([[['grp-1']], [['grp-1']], [[{ x: 5, y: 7 }]]]);
  });
});
