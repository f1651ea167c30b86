// The held chapter as the parts its kept draft is written in: the chapter's own members, and one
// part per node. A node's part is built again only when its stamp moved, so keeping a chapter of
// thousands of nodes after one edit writes that node's part, not the chapter.
import type { DraftPart, DraftSplit } from '../shell/storePersistence';
import { treeRevision } from '../document';

type Rec = Record<string, unknown>;

const isRecord = (value: unknown): value is Rec => typeof value === 'object' && value !== null && !Array.isArray(value);

/** The split of a chapter's draft into its own members and its nodes, under `nodes`. */
export function chapterDraftParts(): DraftSplit {
  const { stampOf } = treeRevision();
  const known = new WeakMap<object, { stamp: number; part: DraftPart }>();

  // A node's fields are all its own (it has no children), so its stamp moves with any of them.
  function nodePart(node: Rec): DraftPart {
    const stamp = stampOf(node);
    const memo = known.get(node);
    if (memo !== undefined && memo.stamp === stamp) return memo.part;
    const id = node.id;
    const part: DraftPart = { id: typeof id === 'string' || typeof id === 'number' ? id : undefined, text: JSON.stringify(node), parts: null };
    known.set(node, { stamp, part });
    return part;
  }

  return {
    at: 'nodes',
    parts(value) {
      const chapter = value as Rec;
      const nodes = chapter.nodes;
      if (!Array.isArray(nodes) || !nodes.every(isRecord)) return { id: undefined, text: JSON.stringify(chapter), parts: null };
      // The nodes stand in as one number: the chapter's own members are written on their own.
      return { id: undefined, text: JSON.stringify({ ...chapter, nodes: 0 }), parts: nodes.map(nodePart) };
    },
  };
}
