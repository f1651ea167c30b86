import type { SceneNode3D } from './scene3dTypes';

/**
 * Files of earlier versions kept the ambient light as a node; it is now part of the root's
 * environment. Removes every "light_ambient" node and moves its colour and intensity onto
 * the root (a node's own children before their children, so the last one met wins).
 * Returns whether the tree changed.
 */
export function foldLegacyAmbient(root: SceneNode3D): boolean {
  let changed = false;
  const fold = (node: SceneNode3D) => {
    for (let i = 0; i < node.children.length; ) {
      const child = node.children[i];
      if (child.type !== 'light_ambient') {
        i++;
        continue;
      }
      node.children.splice(i, 1);
      changed = true;
      if (child.props.color !== undefined) root.props.ambientColor = child.props.color;
      if (child.props.intensity !== undefined) root.props.ambientIntensity = child.props.intensity;
    }
    node.children.forEach(fold);
  };
  fold(root);
  return changed;
}
