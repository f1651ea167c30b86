import { defaultProps } from './defaultProps';
import { makeNodeIn, uniqueNameIn } from './nodeFactory';
import { useSceneEditStore } from './sceneEditStore';
import { defaultNodeTexts } from './sceneTexts';
import type { NodeProps, SceneNode } from './sceneTypes';

/** Makes nodes for the scene being edited: names are unique within that scene. */
export function useSceneNodeFactory() {
  const store = useSceneEditStore();
  return {
    defaultProps(type: string): NodeProps {
      return defaultProps(type, defaultNodeTexts());
    },
    getUniqueName(base: string): string {
      return uniqueNameIn(store.sceneRoot, base);
    },
    makeNode(type: string, x = 40, y = 40): SceneNode {
      return makeNodeIn(store.sceneRoot, type, x, y, defaultNodeTexts());
    },
  };
}
