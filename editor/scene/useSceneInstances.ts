// Other scenes instanced inside the edited one, and the image files the canvas draws. The
// caches are shared by every caller for the life of the page; each key is read at most once
// at a time, so canvases, trees and inspectors asking together cause one read.

import { shallowReactive } from 'vue';
import { sceneContentExtent } from './nodeRects';
import { parseSceneFile } from './sceneFile';
import { migrateNineslice, migrateTransformDefaults } from './sceneMigrations';
import { pathSegments, sceneProjectAccess, type SceneFileReader } from './sceneProjectAccess';
import { collectSceneRefs, walkTree } from './sceneTree';
import { ROOT_ID, type SceneNode } from './sceneTypes';

/** Path -> root of another scene: undefined while loading, null when missing or unreadable. */
export const sceneInstanceCache = shallowReactive(new Map<string, SceneNode | null | undefined>());
/** Project path -> object URL of the file. The URLs live as long as the page. */
export const urlCache = shallowReactive(new Map<string, string>());

const pendingUrls = new Map<string, Promise<void>>();

/** The image paths of each node type that the canvas draws. */
const IMAGE_PROPS: Readonly<Record<string, readonly string[]>> = {
  image: ['src'],
  button: ['src', 'hoverSrc', 'pressSrc'],
  slider: ['trackSrc', 'handleSrc', 'fillSrc'],
  checkbox: ['checkboxSrc', 'tickSrc'],
  particles: ['sprite'],
};

export type ImageSizeLoader = (url: string) => Promise<{ w: number; h: number } | null>;

/** The natural pixel size of the image at the URL; null when it does not load. */
export const loadImageSize: ImageSizeLoader = (url) => new Promise((resolve) => {
  const image = new Image();
  image.onload = () => resolve({ w: image.naturalWidth, h: image.naturalHeight });
  image.onerror = () => resolve(null);
  image.src = url;
});

export interface SceneInstanceOptions {
  reader?: SceneFileReader;
  imageSize?: ImageSizeLoader;
}

export function useSceneInstances(options: SceneInstanceOptions = {}) {
  const reader = options.reader ?? sceneProjectAccess();
  const imageSize = options.imageSize ?? loadImageSize;

  async function loadSceneRootByPath(path: string): Promise<SceneNode | null> {
    if (!path) return null;
    try {
      const data = await reader.readJson(pathSegments(path));
      if (data === null || data === undefined) return null;
      // The same checks as opening a scene, so a broken sub-scene cannot break the host.
      const parsed = parseSceneFile(JSON.stringify(data));
      if (!parsed.ok) {
        console.warn(`useSceneInstances: "${path}" is not a scene: ${parsed.error}`);
        return null;
      }
      return parsed.file.root;
    } catch (error) {
      console.warn(`useSceneInstances: could not read "${path}":`, error);
      return null;
    }
  }

  /** Whether instancing the candidate scene inside the host would make a scene contain itself. */
  async function wouldCreateCycle(candidatePath: string, hostPath: string): Promise<boolean> {
    if (candidatePath === hostPath) return true;
    const visited = new Set<string>();
    const reaches = async (path: string): Promise<boolean> => {
      if (visited.has(path)) return false;
      visited.add(path);
      const root = await loadSceneRootByPath(path);
      if (!root) return false;
      for (const ref of collectSceneRefs(root, new Set())) {
        if (ref === hostPath || (await reaches(ref))) return true;
      }
      return false;
    };
    return reaches(candidatePath);
  }

  function cacheImageUrl(path: string): Promise<void> {
    if (!path || urlCache.has(path)) return Promise.resolve();
    const pending = pendingUrls.get(path);
    if (pending) return pending;
    const request = (async () => {
      try {
        const url = await reader.fileUrl(pathSegments(path));
        if (url) urlCache.set(path, url);
      } catch (error) {
        console.warn(`useSceneInstances: could not read "${path}":`, error);
      } finally {
        // A missing file may be added later; only a found one stays cached.
        pendingUrls.delete(path);
      }
    })();
    pendingUrls.set(path, request);
    return request;
  }

  /** Caches the URL of every image the canvas draws for the node and its descendants. */
  function resolveImageNodes(node: SceneNode): Promise<void> {
    const requests: Promise<void>[] = [];
    walkTree(node, (n) => {
      const keys = [...(IMAGE_PROPS[n.type] ?? []), ...(n.id === ROOT_ID ? ['bgImage'] : [])];
      for (const key of keys) {
        const value = n.props?.[key];
        if (typeof value === 'string' && value !== '') requests.push(cacheImageUrl(value));
      }
    });
    return Promise.all(requests).then(() => undefined);
  }

  /** Loads another scene for drawing inside an instance, with the scenes it instances in turn. */
  async function loadInstancePreview(path: string): Promise<void> {
    if (!path || sceneInstanceCache.has(path)) return;
    sceneInstanceCache.set(path, undefined);
    const root = await loadSceneRootByPath(path);
    if (root) {
      migrateNineslice(root);
      migrateTransformDefaults(root);
      void resolveImageNodes(root);
      for (const ref of collectSceneRefs(root, new Set())) void loadInstancePreview(ref);
    }
    sceneInstanceCache.set(path, root);
  }

  /** Sizes a scene instance to the content of the scene it shows. */
  async function fitInstanceToContent(sceneNode: SceneNode): Promise<void> {
    const path = typeof sceneNode.props?.scenePath === 'string' ? sceneNode.props.scenePath : '';
    const root = await loadSceneRootByPath(path);
    if (!root) {
      console.warn("[fitInstanceToContent] couldn't load sub-scene root", path);
      return;
    }
    const extent = sceneContentExtent(root);
    if (!extent) {
      console.warn('[fitInstanceToContent] no content extent found', path);
      return;
    }
    sceneNode.w = extent.w;
    sceneNode.h = extent.h;
    sceneNode.wUnit = 'px';
    sceneNode.hUnit = 'px';
  }

  async function refitSceneInstances(root: SceneNode): Promise<void> {
    const fits: Promise<void>[] = [];
    walkTree(root, (n) => {
      if (n.type === 'scene') fits.push(fitInstanceToContent(n));
    });
    await Promise.all(fits);
  }

  /** Sizes an image node to its file's natural pixel size. */
  async function setNativeSize(imageNode: SceneNode): Promise<void> {
    const src = typeof imageNode.props?.src === 'string' ? imageNode.props.src : '';
    if (!src) return;
    await cacheImageUrl(src);
    const url = urlCache.get(src);
    if (!url) {
      console.warn(`useSceneInstances: no image file at "${src}"`);
      return;
    }
    const size = await imageSize(url);
    if (!size) {
      console.warn(`useSceneInstances: "${src}" did not load as an image`);
      return;
    }
    imageNode.w = size.w;
    imageNode.h = size.h;
    imageNode.wUnit = 'px';
    imageNode.hUnit = 'px';
  }

  return {
    sceneInstanceCache,
    urlCache,
    loadSceneRootByPath,
    wouldCreateCycle,
    cacheImageUrl,
    resolveImageNodes,
    loadInstancePreview,
    fitInstanceToContent,
    refitSceneInstances,
    setNativeSize,
  };
}
