// Turning a node into a scene file of its own and an instance of that scene in its place.
// The copy in the new file gets fresh ids, so the instance (which keeps the node's id) and
// the node inside the instanced scene never compile to the same element class; the new
// root is sized in resolved pixels, as a percentage size means nothing in the new file.
import { generateNodeId } from '../sceneIds';
import { walkTree } from '../sceneTree';
import { ROOT_ID, type SceneNode } from '../sceneTypes';
import { fromPx } from '../lengthUnits';
import type { ResolvedRect } from '../nodeRects';

interface TrackLike { targetNodeId?: string | null }
interface ClipLike { properties?: TrackLike[] }

/** A deep copy with a fresh id on every node; animator and mask targets follow into the copy. */
export function copyWithFreshIds(node: SceneNode): SceneNode {
  // Through JSON: the node may be a reactive proxy of the edited scene, which structured cloning refuses.
  const copy = JSON.parse(JSON.stringify(node)) as SceneNode;
  const ids = new Map<string, string>();
  walkTree(copy, (n) => {
    const id = generateNodeId(n.type);
    ids.set(n.id, id);
    n.id = id;
  });
  // A target outside the copy does not exist in the new file.
  const follow = (target: unknown) => (typeof target === 'string' ? ids.get(target) ?? null : target ?? null);
  walkTree(copy, (n) => {
    if (n.type === 'image' && n.props.maskTargetId != null) n.props.maskTargetId = follow(n.props.maskTargetId);
    if (n.type !== 'animator') return;
    const set = n.props.animatedProperties as { clips?: ClipLike[] } | undefined;
    for (const clip of set?.clips ?? []) {
      for (const track of clip.properties ?? []) {
        if (track.targetNodeId != null) track.targetNodeId = follow(track.targetNodeId) as string | null;
      }
    }
  });
  return copy;
}

/** The document of the new scene file: the copy at (0, 0) in pixels under a root of its resolved size. */
export function sceneFileForNode(node: SceneNode, rect: ResolvedRect, name: string): object {
  const copy = copyWithFreshIds(node);
  copy.x = 0;
  copy.y = 0;
  copy.xUnit = 'px';
  copy.yUnit = 'px';
  // Its size is expressed against the new root, which is the node's own size.
  copy.w = fromPx(rect.w, node.wUnit, rect.w);
  copy.h = fromPx(rect.h, node.hUnit, rect.h);
  const root: SceneNode = {
    id: ROOT_ID, name, type: 'container', visible: true, userSelect: true,
    x: 0, y: 0, w: rect.w, h: rect.h, rotation: 0, scaleX: 1, scaleY: 1, skewX: 0, skewY: 0, originX: 50, originY: 50,
    opacity: 1, zIndex: 0, props: { overflow: 'visible' }, children: [copy],
  };
  return { version: 1, name, description: '', root };
}

const TAKEN_OVER = [
  'id', 'name', 'visible', 'locked', 'w', 'h', 'xUnit', 'yUnit', 'wUnit', 'hUnit',
  'rotation', 'scaleX', 'scaleY', 'skewX', 'skewY', 'originX', 'originY', 'opacity', 'zIndex',
] as const;

/** The instance that takes the node's place: the node's id, place, size and look, showing the new file. */
export function instanceForNode(node: SceneNode, made: SceneNode, scenePath: string): SceneNode {
  const instance = made as unknown as Record<string, unknown>;
  for (const key of TAKEN_OVER) {
    if (node[key] !== undefined) instance[key] = node[key];
    else delete instance[key];
  }
  made.props.scenePath = scenePath;
  return made;
}
