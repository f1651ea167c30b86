// Undo snapshots of a scene that cost what changed, not the scene: the document kit's tree
// snapshots over the nodes' `children`. The scene's kept draft writes the same records.
import { treeSnapshots, type NodeRecord, type SnapshotCodec } from '../document';

export type { NodeRecord } from '../document';

const scene = treeSnapshots('children');

/**
 * The snapshot codec of the scene editor's undo history. Its target is the reactive scene
 * root; a change made to it other than through its reactive proxy would go unseen.
 */
export function sceneSnapshots(): SnapshotCodec<NodeRecord> {
  return scene;
}

/** The JSON text of the subtree that `record` was taken from. */
export const recordText = (record: NodeRecord): string => scene.text(record);
