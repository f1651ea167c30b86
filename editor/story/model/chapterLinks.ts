// Operations on a chapter's nodes and links, over the chapter record itself so that the
// store and the importers share them.
import type { Chapter, StoryLinkKind, StoryNode } from './chapterTypes';
import { deriveLinks, findLinkTargets, linkMarkup, rewriteLinks } from './storyLinks';
import { normaliseRenamedId, uniqueNodeId } from './nodeIds';

export function findNode(chapter: Chapter, id: string): StoryNode | undefined {
  return chapter.nodes.find((node) => node.id === id);
}

function nodeIds(chapter: Chapter): Set<string> {
  return new Set(chapter.nodes.map((node) => node.id));
}

function deriveInto(node: StoryNode, ids: ReadonlySet<string>): string[] {
  const derived = deriveLinks(node.content, ids);
  node.connections = derived.connections;
  node.brokenLinks = derived.brokenLinks;
  return derived.targets;
}

/** Derives the node's links into its "connections" and "brokenLinks"; answers every target found. */
export function updateNodeLinks(chapter: Chapter, nodeId: string): string[] {
  const node = nodeId === '' ? undefined : findNode(chapter, nodeId);
  return node ? deriveInto(node, nodeIds(chapter)) : [];
}

export function updateAllNodeLinks(chapter: Chapter): void {
  // One set of ids for the whole chapter: the work grows with the chapter, not with its square.
  const ids = nodeIds(chapter);
  for (const node of chapter.nodes) deriveInto(node, ids);
}

export function uniqueChapterNodeId(chapter: Chapter, name: string): string {
  return uniqueNodeId(name, nodeIds(chapter));
}

/** Renames a node and points every link to it at the new id; answers the id the node got, or null. */
export function renameNode(chapter: Chapter, oldId: string, requestedId: string): string | null {
  const node = findNode(chapter, oldId);
  if (!node) return null;
  const normalised = normaliseRenamedId(requestedId);
  const newId = normalised === oldId ? oldId : uniqueChapterNodeId(chapter, normalised);
  node.id = newId;
  for (const other of chapter.nodes) {
    // The stored connections may be stale (an imported file, an edit that was not derived);
    // the content is the truth, so a link is never left pointing at the old id.
    if (findLinkTargets(other.content).includes(oldId)) other.content = rewriteLinks(other.content, oldId, newId);
  }
  updateAllNodeLinks(chapter);
  return newId;
}

/** Appends a link from `from` to `toId` in the given form, on a line of its own. */
export function appendLink(chapter: Chapter, from: StoryNode, toId: string, kind: StoryLinkKind): void {
  from.content = `${from.content}\n${linkMarkup(kind, toId)}`;
  updateAllNodeLinks(chapter);
}
