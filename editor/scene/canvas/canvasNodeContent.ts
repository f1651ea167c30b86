// What a canvas node draws, worked out by plain functions that its render calls rather than by
// computed values of each node's own: the render follows what it reads all the same, and a
// stage of thousands of nodes then holds one render effect per node instead of dozens of small
// computations, watchers and closures each (see CanvasNode.vue).
import { buildAnimatorLayers, normalizeAnimatedProperties, type AnimatorLayer } from '../../animation';
import { nodeColor } from '../nodeDefs';
import type { SceneNode } from '../sceneTypes';
import { urlCache } from '../useSceneInstances';
import { useCanvasSize } from '../useCanvasSize';
import { containerStyle, drawnText, ninesliceStyle, type CssMap } from './canvasNodeStyle';

export const NO_SCENES: ReadonlySet<string> = new Set();
export const NO_WRAPS: ReadonlyMap<string, AnimatorLayer[]> = new Map();
const stage = useCanvasSize();

export const str = (value: unknown) => (typeof value === 'string' ? value : '');
export const urlOf = (path: unknown) => (typeof path === 'string' && path !== '' ? urlCache.get(path) ?? '' : '');

/** The node element's own style: its opacity, whether it takes presses, and its type's box. */
export function elementStyle(node: SceneNode, editable: boolean): CssMap {
  const unlocked = node.locked !== true;
  // The element places what is drawn inside it (children, badges, handles, an image's fill); a
  // text without children holds only its own box, which its wrapper already places, and a
  // positioned element more per text is one more layer for the browser to paint, hit test and
  // layerise on every frame of a stage of thousands.
  const style: CssMap = {
    position: node.type === 'text' && node.children.length === 0 ? 'static' : 'relative',
    width: '100%',
    height: '100%',
    boxSizing: 'border-box',
    opacity: node.visible ? node.opacity : 0,
    pointerEvents: editable && node.visible && unlocked ? 'auto' : 'none',
  };
  if (editable && unlocked) style.cursor = 'move';
  if (node.type === 'container') Object.assign(style, containerStyle(node));
  if (node.type === 'image' && node.props.nineslice) {
    const url = urlOf(node.props.src);
    if (url) Object.assign(style, ninesliceStyle(node, url));
  }
  if (node.type === 'scene') style.overflow = str(node.props.overflow) || 'visible';
  return style;
}

export function markerStyle(node: SceneNode, selected: boolean, editable: boolean): CssMap {
  return {
    background: node.type === 'animator' ? 'rgba(244, 63, 94, 0.25)' : 'rgba(163, 230, 53, 0.25)',
    borderColor: selected ? '#c22849' : nodeColor(node.type),
    pointerEvents: node.type === 'animator' && editable && node.locked !== true ? 'auto' : 'none',
  };
}

/** The border of a scene instance's origin handle. */
export function originHandleStyle(selected: boolean): CssMap {
  return { borderColor: selected ? '#c22849' : nodeColor('scene') };
}

export function boxSize(node: SceneNode): number {
  const size = node.props.boxSize;
  return typeof size === 'number' && size !== 0 ? size : 18;
}

/** The start of a text node's content that its box can show, or '' for an empty content. */
export function shownText(node: SceneNode): string {
  return drawnText(str(node.props.content), node, stage.canvasW.value, stage.canvasH.value);
}

/** An animator's layers: those that wrap its own content, and the pending wraps its descendants get with the targeted ones. */
export function animatorWraps(node: SceneNode, pending: ReadonlyMap<string, AnimatorLayer[]>): { own: AnimatorLayer[]; childWraps: ReadonlyMap<string, AnimatorLayer[]> } {
  const layers = buildAnimatorLayers(node, normalizeAnimatedProperties(node.props.animatedProperties)).layers;
  const own = layers.filter((layer) => !layer.targetNodeId);
  const targeted = layers.filter((layer) => layer.targetNodeId);
  if (targeted.length === 0) return { own, childWraps: pending };
  const merged = new Map([...pending].map(([id, list]) => [id, [...list]]));
  for (const layer of targeted) merged.set(layer.targetNodeId as string, [...(merged.get(layer.targetNodeId as string) ?? []), layer]);
  return { own, childWraps: merged };
}
