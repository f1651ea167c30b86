// Giving a node a new id. Animator tracks and image masks name nodes by id, so every such
// reference in the scene moves to the new id with it; a stale one would silently stop acting.

import { generateNodeId } from '../sceneIds';
import { findNode, walkTree } from '../sceneTree';
import type { SceneNode } from '../sceneTypes';

interface TrackLike { targetNodeId?: string | null }
interface ClipLike { properties?: TrackLike[] }

export type IdCommitResult =
  | { kind: 'changed'; id: string }
  | { kind: 'unchanged' }
  | { kind: 'duplicate'; id: string };

/** Points every reference to `oldId` in the scene at `newId`. */
export function retargetNodeReferences(root: SceneNode, oldId: string, newId: string): void {
  walkTree(root, (node) => {
    const props = node.props ?? {};
    if (node.type === 'image' && props.maskTargetId === oldId) props.maskTargetId = newId;
    if (node.type === 'animator') {
      const set = props.animatedProperties as { clips?: ClipLike[] } | undefined;
      for (const clip of set?.clips ?? []) {
        for (const track of clip.properties ?? []) if (track.targetNodeId === oldId) track.targetNodeId = newId;
      }
    }
  });
}

function renameNode(root: SceneNode, node: SceneNode, newId: string): void {
  const oldId = node.id;
  node.id = newId;
  retargetNodeReferences(root, oldId, newId);
}

/** Sets an id the author typed; refused when another node already has it. */
export function commitNodeId(root: SceneNode, oldId: string, typed: string): IdCommitResult {
  const node = findNode(root, oldId);
  const id = typed.trim();
  if (!node || !id || id === node.id) return { kind: 'unchanged' };
  if (findNode(root, id)) return { kind: 'duplicate', id };
  renameNode(root, node, id);
  node.props.referenceable = true;
  return { kind: 'changed', id };
}

/** Gives the node a fresh generated id and takes it out of the script's references. */
export function regenerateNodeId(root: SceneNode, node: SceneNode): string {
  const id = generateNodeId(node.type);
  renameNode(root, node, id);
  node.props.referenceable = false;
  return id;
}
