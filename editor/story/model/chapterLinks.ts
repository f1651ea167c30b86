// Operations on a chapter's nodes and links, over the chapter record itself so that the
// store and the importers share them. Each reads the nodes as given and writes a change
// through `write`: the editor hands in plain records to read and their reactive views to
// write, so a chapter of thousands of nodes is read without a trap per property and what
// shows a node still follows its changes.
import type { Chapter, StoryLinkKind, StoryNode } from './chapterTypes';
import { findLinkTargets, linkMarkup, rewriteLinks, splitLinkTargets } from './storyLinks';
import { normaliseRenamedId, uniqueNodeId } from './nodeIds';

export function findNode(chapter: Chapter, id: string): StoryNode | undefined {
  return chapter.nodes.find((node) => node.id === id);
}

/** Where a change to a node is written: by default the node itself. */
export type NodeWriter = (node: StoryNode) => StoryNode;
const itself: NodeWriter = (node) => node;

function nodeIds(chapter: Chapter): Set<string> {
  return new Set(chapter.nodes.map((node) => node.id));
}

// The link targets last read from each node's text. Deriving a whole chapter (after a rename,
// an added or deleted node) then reads again only the texts that changed, not every passage.
const readTargets = new WeakMap<StoryNode, { content: string; targets: readonly string[] }>();

function targetsOf(node: StoryNode): readonly string[] {
  const content = node.content;
  const known = readTargets.get(node);
  if (known && known.content === content) return known.targets;
  const targets = findLinkTargets(content);
  readTargets.set(node, { content, targets });
  return targets;
}

function sameList(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((entry, index) => entry === b[index]);
}

function deriveInto(node: StoryNode, ids: ReadonlySet<string>, write: NodeWriter): string[] {
  const targets = targetsOf(node);
  const { connections, brokenLinks } = splitLinkTargets(targets, ids);
  // Lists left as they were are not replaced: whatever draws them need not run again.
  if (!Array.isArray(node.connections) || !sameList(node.connections, connections)) write(node).connections = connections;
  if (!Array.isArray(node.brokenLinks) || !sameList(node.brokenLinks, brokenLinks)) write(node).brokenLinks = brokenLinks;
  return [...targets];
}

/** Derives the node's links into its "connections" and "brokenLinks"; answers every target found. */
export function updateNodeLinks(chapter: Chapter, nodeId: string, write = itself): string[] {
  const node = nodeId === '' ? undefined : findNode(chapter, nodeId);
  return node ? deriveInto(node, nodeIds(chapter), write) : [];
}

export function updateAllNodeLinks(chapter: Chapter, write = itself): void {
  // One set of ids for the whole chapter: the work grows with the chapter, not with its square.
  const ids = nodeIds(chapter);
  for (const node of chapter.nodes) deriveInto(node, ids, write);
}

export function uniqueChapterNodeId(chapter: Chapter, name: string): string {
  return uniqueNodeId(name, nodeIds(chapter));
}

/** Renames a node and points every link to it at the new id; answers the id the node got, or null. */
export function renameNode(chapter: Chapter, oldId: string, requestedId: string, write = itself): string | null {
  const node = findNode(chapter, oldId);
  if (!node) return null;
  const normalised = normaliseRenamedId(requestedId);
  const newId = normalised === oldId ? oldId : uniqueChapterNodeId(chapter, normalised);
  if (node.id !== newId) write(node).id = newId;
  for (const other of chapter.nodes) {
    // The stored connections may be stale (an imported file, an edit that was not derived);
    // the content is the truth, so a link is never left pointing at the old id.
    if (!targetsOf(other).includes(oldId)) continue;
    const rewritten = rewriteLinks(other.content, oldId, newId);
    if (rewritten !== other.content) write(other).content = rewritten;
  }
  updateAllNodeLinks(chapter, write);
  return newId;
}

/** Appends a link from `from` (a node of the chapter as given) to `toId` in the given form, on a line of its own. */
export function appendLink(chapter: Chapter, from: StoryNode, toId: string, kind: StoryLinkKind, write = itself): void {
  write(from).content = `${from.content}\n${linkMarkup(kind, toId)}`;
  updateAllNodeLinks(chapter, write);
}
