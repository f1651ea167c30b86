// The stage's top-level nodes in runs drawn inside one element each. When a node is moved or
// retyped the browser lays out again every positioned child of that node's containing block,
// so 3,000 nodes directly on the stage cost 3,000 for one edit; in runs of about 48 it is one
// run. Paint order stays as it was: a run holds neighbours of one zIndex and takes that zIndex,
// and runs of one zIndex paint in their order as their nodes did. Where a run ends depends on
// the ids it holds, not on positions, so adding or removing a node changes only its own run
// and the other runs keep their elements.
import type { SceneNode } from '../sceneTypes';

export interface StageBucket {
  /** The id of its first node: what the drawn element is known by. */
  key: string;
  zIndex: number;
  nodes: SceneNode[];
}

export const BUCKET_TARGET = 48;
const BUCKET_MAX = BUCKET_TARGET * 4;

function idHash(id: string): number {
  let hash = 0x811c9dc5;
  for (let i = 0; i < id.length; i++) hash = Math.imul(hash ^ id.charCodeAt(i), 0x01000193);
  return hash >>> 0;
}

const sameRun = (a: StageBucket, b: StageBucket): boolean =>
  a.zIndex === b.zIndex && a.nodes.length === b.nodes.length && a.nodes.every((node, i) => node === b.nodes[i]);

/**
 * The runs of `nodes`; a run that holds the same nodes as one of `previous` is that run's own
 * object, so that what draws it sees nothing new and stays as it is (a slice of a scene filling
 * in, or an edit of one run, then draws again only the runs it touched).
 */
export function stageBuckets(nodes: readonly SceneNode[], previous: readonly StageBucket[] = []): StageBucket[] {
  const runs = collectRuns(nodes);
  if (previous.length === 0) return runs;
  const before = new Map(previous.map((bucket) => [bucket.key, bucket]));
  return runs.map((run) => {
    const kept = before.get(run.key);
    return kept && sameRun(kept, run) ? kept : run;
  });
}

function collectRuns(nodes: readonly SceneNode[]): StageBucket[] {
  const buckets: StageBucket[] = [];
  let open: StageBucket | null = null;
  let endsAfterLast = false;
  for (const node of nodes) {
    const zIndex = node.zIndex ?? 0;
    if (!open || endsAfterLast || open.zIndex !== zIndex || open.nodes.length >= BUCKET_MAX) {
      open = { key: node.id, zIndex, nodes: [] };
      buckets.push(open);
    }
    open.nodes.push(node);
    endsAfterLast = idHash(node.id) % BUCKET_TARGET === 0;
  }
  return buckets;
}
