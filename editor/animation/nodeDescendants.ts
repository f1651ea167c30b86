// Walks an animator's subtree the way its tracks may target nodes: sub-scene, 3D and Spine
// instances are leaves, since what they draw belongs to another document.

/** The part of a scene node that the animation code reads. */
export interface AnimationNode {
  id: string;
  type: string;
  x?: number;
  y?: number;
  w?: number;
  h?: number;
  xUnit?: string;
  yUnit?: string;
  wUnit?: string;
  hUnit?: string;
  originX?: number;
  originY?: number;
  props?: Record<string, unknown>;
  children?: readonly AnimationNode[];
}

const OPAQUE_TYPES = new Set(['scene', 'scene3d', 'spine']);

function* descendants(node: AnimationNode): Generator<AnimationNode> {
  for (const child of node.children ?? []) {
    yield child;
    if (!OPAQUE_TYPES.has(child.type)) yield* descendants(child);
  }
}

export function collectDescendantIds(node: AnimationNode): Set<string> {
  const ids = new Set<string>();
  for (const d of descendants(node)) ids.add(d.id);
  return ids;
}

/** The first descendant with that id, depth first in stored order; or null. */
export function findDescendantById(node: AnimationNode, id: string): AnimationNode | null {
  for (const d of descendants(node)) if (d.id === id) return d;
  return null;
}
