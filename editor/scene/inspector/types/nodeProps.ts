// Typed reads of a node's props for the type inspectors' controls.
import type { SceneNode } from '../../sceneTypes';

export const str = (node: SceneNode, key: string): string => (typeof node.props[key] === 'string' ? (node.props[key] as string) : '');
export const num = (node: SceneNode, key: string, fallback = 0): number =>
  (typeof node.props[key] === 'number' && Number.isFinite(node.props[key]) ? (node.props[key] as number) : fallback);
export const bool = (node: SceneNode, key: string, fallback = false): boolean =>
  (typeof node.props[key] === 'boolean' ? (node.props[key] as boolean) : fallback);
