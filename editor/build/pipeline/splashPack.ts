import splashPackUrl from '../../../splash screens/korvel.zip?url';
import { getFileDefault } from '../../project/fileDefaults';
import { PACK_CREDITS_FILE } from '../../project/projectRecords';
import { normalizeSegment } from './assetManifest';

export interface SplashAsset { name: string; fileName: string; relativePath: string; bytes: Uint8Array }
export interface SplashPack { sceneFileName: string; sceneText: string; assets: SplashAsset[] }

export type PackFetcher = () => Promise<ArrayBuffer | null>;

async function fetchBuiltinPack(): Promise<ArrayBuffer | null> {
  const response = await fetch(splashPackUrl);
  return response.ok ? response.arrayBuffer() : null;
}

/** The built-in splash pack: its one scene and the files the scene uses; null without a scene. */
export async function loadSplashPack(fetchPack: PackFetcher = fetchBuiltinPack): Promise<SplashPack | null> {
  const data = await fetchPack();
  if (!data) return null;
  // JSZip loads with the first build that carries this splash, not with the project's frame.
  const { default: JSZip } = await import('jszip');
  const zip = await JSZip.loadAsync(data);
  let scene: { fileName: string; text: string } | null = null;
  const assets: SplashAsset[] = [];
  for (const entry of Object.values(zip.files)) {
    if (entry.dir || entry.name.includes('__MACOSX/')) continue;
    const fileName = entry.name.split('/').pop() ?? '';
    if (fileName === '' || fileName.startsWith('._') || fileName === PACK_CREDITS_FILE) continue;
    if (fileName.toLowerCase().endsWith('.kvsc')) {
      scene = { fileName, text: await entry.async('string') };
      continue;
    }
    assets.push({
      name: normalizeSegment(fileName),
      fileName,
      relativePath: entry.name.split('/').map(normalizeSegment).join('/'),
      bytes: await entry.async('uint8array'),
    });
  }
  return scene ? { sceneFileName: scene.fileName, sceneText: scene.text, assets } : null;
}

/** A built-in splash by id: the pack for "korvel", otherwise the new-file default of that name. */
export async function loadBuiltinSplash(id: string, fetchPack?: PackFetcher): Promise<SplashPack | null> {
  if (id === 'korvel') return loadSplashPack(fetchPack);
  const fileName = 'made_by_humans_splash.kvsc';
  const text = getFileDefault(fileName);
  return text === null ? null : { sceneFileName: fileName, sceneText: text, assets: [] };
}
