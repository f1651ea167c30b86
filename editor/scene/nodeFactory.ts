import { defaultNodeSize } from './nodeDefs';
import { defaultProps, ENGLISH_NODE_TEXTS, type DefaultNodeTexts } from './defaultProps';
import { generateNodeId } from './sceneIds';
import { walkTree } from './sceneTree';
import type { SceneNode } from './sceneTypes';

export function nodeNames(root: SceneNode): Set<string> {
  const names = new Set<string>();
  walkTree(root, (n) => names.add(n.name));
  return names;
}

/** The base name when it is not taken, else base + " " + the smallest free number from 1. */
export function uniqueName(names: ReadonlySet<string>, base: string): string {
  if (!names.has(base)) return base;
  for (let i = 1; ; i++) {
    const candidate = `${base} ${i}`;
    if (!names.has(candidate)) return candidate;
  }
}

export function uniqueNameIn(root: SceneNode, base: string): string {
  return uniqueName(nodeNames(root), base);
}

/** A new node of the type, keys in the order scene files store them. */
export function makeNodeIn(root: SceneNode, type: string, x = 40, y = 40, texts: DefaultNodeTexts = ENGLISH_NODE_TEXTS): SceneNode {
  const { w, h } = defaultNodeSize(type);
  return {
    name: uniqueNameIn(root, type),
    id: generateNodeId(type),
    type,
    visible: true,
    userSelect: true,
    x, y, w, h,
    rotation: 0, scaleX: 1, scaleY: 1, skewX: 0, skewY: 0, originX: 50, originY: 50,
    opacity: 1,
    zIndex: 0,
    props: defaultProps(type, texts),
    children: [],
  };
}
