import { nodeNames, uniqueName } from './nodeFactory';
import { generateNodeId } from './sceneIds';
import { walkTree } from './sceneTree';
import type { SceneNode } from './sceneTypes';

interface TrackLike { targetNodeId?: string | null }
interface ClipLike { properties?: TrackLike[] }

/**
 * A deep copy of a subtree for pasting beside the original: fresh names and ids, never
 * referenceable, moved by 20 in its own units; animator tracks follow their copied
 * targets and lose targets outside the copy.
 */
export function duplicateSubtree(sceneRoot: SceneNode, node: SceneNode): SceneNode {
  // Through JSON: the node may be a reactive proxy of the edited scene, which structured cloning refuses.
  const copy = JSON.parse(JSON.stringify(node)) as SceneNode;
  const newIds = new Map<string, string>();
  const taken = nodeNames(sceneRoot);
  walkTree(copy, (n) => {
    const name = uniqueName(taken, n.name);
    taken.add(name);
    n.name = name;
    const id = generateNodeId(n.type);
    newIds.set(n.id, id);
    n.id = id;
    n.props = n.props ?? {};
    n.props.referenceable = false;
  });
  walkTree(copy, (n) => {
    if (n.type !== 'animator') return;
    const set = n.props.animatedProperties as { clips?: ClipLike[] } | undefined;
    for (const clip of set?.clips ?? []) {
      for (const track of clip.properties ?? []) {
        if (track.targetNodeId != null) track.targetNodeId = newIds.get(track.targetNodeId) ?? null;
      }
    }
  });
  copy.x += 20;
  copy.y += 20;
  return copy;
}
