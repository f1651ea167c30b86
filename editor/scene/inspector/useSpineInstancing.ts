// The editor's Spine preview files: object URLs of a skeleton, its atlas and the atlas's
// texture pages, shared by every canvas and inspector, each pair loaded once.

import { reactive } from 'vue';
import { parseAtlasPageNames } from '../../../runtime/managers/spineAtlas.js';
import { pathSegments, sceneProjectAccess } from '../sceneProjectAccess';

export interface SpinePreview {
  skeletonUrl: string;
  atlasUrl: string;
  /** Page address as the Spine player asks for it -> object URL of the page file. */
  rawDataURIs: Record<string, string>;
}

export interface SpineFileAccess {
  fileUrl(path: string[]): Promise<string | null>;
  fetchText(url: string): Promise<string>;
}

/** Key "skeleton|atlas" -> undefined while loading, null when loading failed. */
export const spinePreviewCache = reactive(new Map<string, SpinePreview | null | undefined>());
/** Node id -> the animation names its canvas preview reported. */
export const spineAnimationNames = reactive(new Map<string, string[]>());

async function fetchText(url: string): Promise<string> {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
  return response.text();
}

const projectFiles = (): SpineFileAccess => ({ fileUrl: (path) => sceneProjectAccess().fileUrl(path), fetchText });

export function useSpineInstancing(access: () => SpineFileAccess = projectFiles) {
  async function loadSpinePreview(skeletonPath: string, atlasPath: string): Promise<void> {
    if (!skeletonPath || !atlasPath) return;
    const key = `${skeletonPath}|${atlasPath}`;
    if (spinePreviewCache.has(key)) return;
    spinePreviewCache.set(key, undefined);
    try {
      const files = access();
      const [skeletonUrl, atlasUrl] = await Promise.all([files.fileUrl(pathSegments(skeletonPath)), files.fileUrl(pathSegments(atlasPath))]);
      if (!skeletonUrl || !atlasUrl) {
        spinePreviewCache.set(key, null);
        return;
      }
      const pages = parseAtlasPageNames(await files.fetchText(atlasUrl));
      const folder = pathSegments(atlasPath).slice(0, -1);
      const base = atlasUrl.slice(0, atlasUrl.lastIndexOf('/') + 1);
      const rawDataURIs: Record<string, string> = {};
      for (const page of pages) {
        const segments = pathSegments(page);
        // A page lies in the atlas's folder; a name climbing out of it names no page.
        const url = segments.includes('..') ? null : await files.fileUrl([...folder, ...segments]);
        if (!url) {
          console.warn(`Spine: texture page "${page}" not found`);
          continue;
        }
        rawDataURIs[base + page] = url;
      }
      spinePreviewCache.set(key, { skeletonUrl, atlasUrl, rawDataURIs });
    } catch (error) {
      console.warn(`Spine: failed to load "${skeletonPath}"/"${atlasPath}"`, error);
      spinePreviewCache.set(key, null);
    }
  }

  return { spinePreviewCache, spineAnimationNames, loadSpinePreview };
}
