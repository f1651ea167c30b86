// The chapter record every importer gives: a node per passage or label, the start node
// marked, the ids made unique through the name map.
import type { Chapter, StoryNode } from '../model';
import { NODE_HEIGHT, NODE_WIDTH } from '../graph/graphGeometry';
import { slugifyNodeId } from './slugifyNodeId';

export const DEFAULT_STORY_TITLE = 'Imported Story';

/** A node as the importers write it: the start flag only on the start node. */
export function importedNode(fields: Omit<StoryNode, 'isStartNode' | 'note'>, isStart: boolean): StoryNode {
  const node: StoryNode = {
    id: fields.id, x: fields.x, y: fields.y, content: fields.content,
    connections: fields.connections, brokenLinks: fields.brokenLinks, tags: fields.tags,
  };
  if (isStart) node.isStartNode = true;
  return node;
}

/** The grid imported nodes without a position of their own are laid out on. */
export function gridPosition(index: number): { x: number; y: number } {
  return { x: 80 + (index % 5) * 220, y: 80 + Math.floor(index / 5) * 160 };
}

// Twine draws a passage as a box of at least 100 × 100 at its position (the top left
// corner, as ours). One factor for both axes keeps the picture the author drew and
// spreads it just enough that boxes apart in the source stay apart as our wider nodes.
const TWINE_BOX = 100;
const TWINE_SCALE = Math.max(NODE_WIDTH, NODE_HEIGHT) / TWINE_BOX;

/** A Twine position on the chapter graph. */
export function twinePosition(position: { x: number; y: number }): { x: number; y: number } {
  return { x: position.x * TWINE_SCALE, y: position.y * TWINE_SCALE };
}

/** The index of the start node: the first one `isStart` accepts, else the first node. */
export function startIndex<T>(items: readonly T[], isStart: (item: T) => boolean): number {
  const found = items.findIndex(isStart);
  return found >= 0 ? found : 0;
}

export function importedChapter(title: string, nodes: StoryNode[]): Chapter {
  return { id: slugifyNodeId(title), name: title, nodes, groups: [], tags: [] };
}
