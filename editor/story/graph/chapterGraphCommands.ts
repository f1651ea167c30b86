// What the chapter graph's menus and buttons do to the chapter record. Every new id is
// drawn after the previous new node is in the chapter, so the ids stay unique.
import { findNode, uniqueChapterNodeId, updateAllNodeLinks, type Chapter, type StoryNode } from '../model';
import { brokenLinkPositions } from './graphGeometry';

/** Adds an empty node with an id made from `name` at (x, y); answers it. */
export function addChapterNode(chapter: Chapter, name: string, x: number, y: number): StoryNode {
  const node: StoryNode = { id: uniqueChapterNodeId(chapter, name || 'node'), x, y, content: '', connections: [], brokenLinks: [] };
  chapter.nodes.push(node);
  updateAllNodeLinks(chapter);
  return node;
}

/** Copies the nodes 50 right and down, with their text only; answers the copies' ids. */
export function duplicateChapterNodes(chapter: Chapter, ids: readonly string[]): string[] {
  const copies: string[] = [];
  for (const id of ids) {
    const original = findNode(chapter, id);
    if (!original) continue;
    const copy: StoryNode = {
      id: uniqueChapterNodeId(chapter, original.id),
      x: original.x + 50, y: original.y + 50,
      content: original.content, connections: [], brokenLinks: [],
    };
    chapter.nodes.push(copy);
    copies.push(copy.id);
  }
  updateAllNodeLinks(chapter);
  return copies;
}

export function includesStartNode(chapter: Chapter, ids: Iterable<string>): boolean {
  const wanted = new Set(ids);
  return chapter.nodes.some((node) => node.isStartNode === true && wanted.has(node.id));
}

/**
 * Removes the nodes, unless one of them is the start node; links to them stay written and
 * become broken links. Answers false when refused.
 */
export function deleteChapterNodes(chapter: Chapter, ids: readonly string[]): boolean {
  if (includesStartNode(chapter, ids)) return false;
  const gone = new Set(ids);
  chapter.nodes = chapter.nodes.filter((node) => !gone.has(node.id));
  for (const node of chapter.nodes) node.connections = node.connections.filter((id) => !gone.has(id));
  // A frame keeps no member that is gone, or a later node given the same id would join it unseen.
  for (const group of chapter.groups) group.nodeIds = group.nodeIds.filter((id) => !gone.has(id));
  updateAllNodeLinks(chapter);
  return true;
}

/** Adds a node for each distinct broken target of the node, in a column beside it. */
export function fixBrokenLinks(chapter: Chapter, nodeId: string): string[] {
  const node = findNode(chapter, nodeId);
  if (!node) return [];
  return brokenLinkPositions(node, node.brokenLinks).map(({ target, x, y }) => addChapterNode(chapter, target, x, y).id);
}

export function setStartNode(chapter: Chapter, nodeId: string): void {
  if (!findNode(chapter, nodeId)) return;
  for (const node of chapter.nodes) {
    if (node.id === nodeId) node.isStartNode = true;
    else if (node.isStartNode) node.isStartNode = false;
  }
}

/** Sets the node's note; an empty text removes the key. */
export function setNodeNote(node: StoryNode, note: string): void {
  if (note === '') delete node.note;
  else node.note = note;
}

export function startNodeOf(chapter: Chapter): StoryNode | null {
  return chapter.nodes.find((node) => node.isStartNode === true) ?? null;
}
