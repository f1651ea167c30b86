// glTF models of the 3D editor's viewport, fetched and parsed once per page and handed out
// as deep copies that share the cached geometry and materials.
import type { Object3D } from 'three';
import { GLTFLoader } from 'three/addons/loaders/GLTFLoader.js';
import { clone as cloneWithSkeletons } from 'three/addons/utils/SkeletonUtils.js';
import { sceneProjectAccess, pathSegments } from '../scene/sceneProjectAccess';

export interface ModelLoader {
  loadAsync(url: string): Promise<{ scene: Object3D }>;
}

const models = new Map<string, Object3D | null>();
const pending = new Map<string, Promise<Object3D | null>>();
const urls = new Map<string, string>();
let loader: ModelLoader | null = null;

/** Puts a stand-in for the glTF loader in place (tests); null restores the real one. */
export function setModelLoader(stand: ModelLoader | null): void {
  loader = stand;
}

async function fetchModel(path: string): Promise<Object3D | null> {
  try {
    const url = await sceneProjectAccess().fileUrl(pathSegments(path));
    if (!url) return null;
    urls.set(path, url);
    loader ??= new GLTFLoader();
    return (await loader.loadAsync(url)).scene;
  } catch (e) {
    console.warn(`Failed to load model "${path}"`, e);
    return null;
  }
}

async function loadModel(path: string): Promise<Object3D | null> {
  if (!path) return null;
  let graph: Object3D | null | undefined = models.get(path);
  if (graph === undefined) {
    let load = pending.get(path);
    if (!load) {
      load = fetchModel(path).then((loaded) => {
        models.set(path, loaded);
        pending.delete(path);
        return loaded;
      });
      pending.set(path, load);
    }
    graph = await load;
  }
  return graph ? cloneWithSkeletons(graph) : null;
}

function clearGltfCache(): void {
  for (const url of urls.values()) URL.revokeObjectURL(url);
  urls.clear();
  models.clear();
  pending.clear();
}

export function useModelCache() {
  return { loadModel, clearGltfCache };
}
