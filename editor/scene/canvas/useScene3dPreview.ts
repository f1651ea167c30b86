// The 3D scenes that scene3d nodes show on the canvas, read once per path for the page.
import { shallowReactive } from 'vue';
import type { SceneNode3D } from '../../scene3d/scene3dTypes';
import { pathSegments, sceneProjectAccess } from '../sceneProjectAccess';

/** Path -> root of the 3D scene: undefined while loading, null when missing or unreadable. */
const scene3dCache = shallowReactive(new Map<string, SceneNode3D | null | undefined>());

function rootOf(data: unknown): SceneNode3D | null {
  if (typeof data !== 'object' || data === null) return null;
  const root = (data as { root?: unknown }).root;
  return typeof root === 'object' && root !== null && typeof (root as { type?: unknown }).type === 'string' ? (root as SceneNode3D) : null;
}

export function useScene3dPreview() {
  async function loadInstancePreview3d(path: string): Promise<void> {
    if (!path || scene3dCache.has(path)) return;
    scene3dCache.set(path, undefined);
    try {
      scene3dCache.set(path, rootOf(await sceneProjectAccess().readJson(pathSegments(path))));
    } catch (error) {
      console.warn(`useScene3dPreview: could not read "${path}":`, error);
      scene3dCache.set(path, null);
    }
  }
  return { scene3dCache, loadInstancePreview3d };
}
