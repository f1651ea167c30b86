// The chapter editor's command table: its keys, and the context menus of a node (or the
// selection it is part of), of a group frame and of the empty canvas. The window and the
// graph hand in what the commands act on.
import type { Command } from '../../shell/commandTable';
import { DOCUMENT_KEYS, type DocumentKeyActions } from '../../document';
import type { StoryNode } from '../model';
import type { Point } from './graphGeometry';

/** What the graph's menu entries do; the graph provides them. */
export interface ChapterGraphActions {
  openNode(node: StoryNode): void;
  startRename(nodeId: string): void;
  duplicate(nodeIds: readonly string[]): void;
  editNote(node: StoryNode): void;
  removeNote(node: StoryNode): void;
  fixBrokenLinks(node: StoryNode): void;
  playFrom(node: StoryNode): void;
  setStart(node: StoryNode): void;
  remove(nodeIds: readonly string[]): void;
  /** Adds a node centred on the graph point. */
  addNodeAt(point: Point): void;
  renameGroup(groupId: string): void;
  deleteGroup(groupId: string): void;
}

/** A node's menu: the node clicked and the nodes its entries act on (it, or the selection). */
export interface NodeMenuContext {
  actions: ChapterGraphActions;
  node: StoryNode;
  nodeIds: readonly string[];
  playing: boolean;
  /** A node the entries act on is the start node. */
  includesStart: boolean;
}

export interface GroupMenuContext {
  actions: ChapterGraphActions;
  groupId: string;
}

export interface CanvasMenuContext {
  actions: ChapterGraphActions;
  /** The graph point the menu was opened at. */
  point: Point;
}

/** Ctrl or Cmd with S saves, from anywhere in the page; with Z undoes, with Shift and Z redoes. */
export const CHAPTER_KEYS: readonly Command<DocumentKeyActions>[] = DOCUMENT_KEYS;

/** A node that holds the focus on the canvas. */
export interface NodeKeyContext {
  actions: ChapterGraphActions;
  node: StoryNode;
}

/** Enter or Space on a focused node opens it, as a double click does. */
export const NODE_KEYS: readonly Command<NodeKeyContext>[] = [
  { id: 'open', keys: [{ key: 'Enter' }, { key: ' ' }], run: (c) => c.actions.openNode(c.node) },
];

const many = (c: NodeMenuContext) => c.nodeIds.length > 1;
const hasNote = (node: StoryNode) => typeof node.note === 'string' && node.note !== '';

export const NODE_MENU: readonly Command<NodeMenuContext>[] = [
  { id: 'edit', labelKey: 'storyEditor.menu.edit', run: (c) => c.actions.openNode(c.node) },
  { id: 'rename', labelKey: 'storyEditor.menu.rename', run: (c) => c.actions.startRename(c.node.id) },
  {
    id: 'duplicate', labelKey: (c) => (many(c) ? 'storyEditor.menu.duplicateNodes' : 'storyEditor.menu.duplicate'),
    run: (c) => c.actions.duplicate(c.nodeIds),
  },
  {
    id: 'editNote', labelKey: (c) => (hasNote(c.node) ? 'storyEditor.menu.editNote' : 'storyEditor.menu.addNote'),
    run: (c) => c.actions.editNote(c.node),
  },
  { id: 'removeNote', labelKey: 'storyEditor.menu.removeNote', shown: (c) => hasNote(c.node), run: (c) => c.actions.removeNote(c.node) },
  {
    id: 'fixBrokenLinks', labelKey: 'storyEditor.menu.fixBrokenLinks', dividerBefore: true,
    enabled: (c) => c.node.brokenLinks.length > 0, run: (c) => c.actions.fixBrokenLinks(c.node),
  },
  {
    id: 'playFrom', labelKey: (c) => (c.playing ? 'storyEditor.menu.jumpHere' : 'storyEditor.menu.testFromHere'),
    run: (c) => c.actions.playFrom(c.node),
  },
  { id: 'setStart', labelKey: 'storyEditor.menu.setAsStart', shown: (c) => c.node.isStartNode !== true, run: (c) => c.actions.setStart(c.node) },
  {
    id: 'delete', labelKey: (c) => (many(c) ? 'storyEditor.menu.deleteNodes' : 'storyEditor.menu.delete'),
    danger: true, dividerBefore: true, enabled: (c) => !c.includesStart, run: (c) => c.actions.remove(c.nodeIds),
  },
];

export const GROUP_MENU: readonly Command<GroupMenuContext>[] = [
  { id: 'editGroupName', labelKey: 'storyEditor.menu.editGroupName', run: (c) => c.actions.renameGroup(c.groupId) },
  { id: 'deleteGroup', labelKey: 'storyEditor.menu.deleteGroup', danger: true, dividerBefore: true, run: (c) => c.actions.deleteGroup(c.groupId) },
];

export const CANVAS_MENU: readonly Command<CanvasMenuContext>[] = [
  { id: 'addNode', labelKey: 'storyEditor.menu.addNode', run: (c) => c.actions.addNodeAt(c.point) },
];
