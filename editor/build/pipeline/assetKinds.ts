export type AssetKind =
  | 'image' | 'font' | 'audio' | 'video' | 'chapter' | 'scene' | 'character' | 'sceneScript'
  | 'scene3d' | 'model' | 'spineSkeleton' | 'spineAtlas' | 'other';

const KIND_BY_EXTENSION: Record<string, AssetKind> = {
  png: 'image', jpg: 'image', jpeg: 'image', gif: 'image', bmp: 'image', avif: 'image', webp: 'image', svg: 'image',
  ttf: 'font', otf: 'font', woff: 'font', woff2: 'font',
  mp3: 'audio', ogg: 'audio', wav: 'audio',
  mp4: 'video', webm: 'video', ogv: 'video',
  kvcp: 'chapter', kvsc: 'scene', kvch: 'character', kvss: 'sceneScript', kv3d: 'scene3d',
  glb: 'model', gltf: 'model', json: 'spineSkeleton', skel: 'spineSkeleton', atlas: 'spineAtlas',
};

/** The text after the last dot, lower-cased; empty when there is none or the dot comes first. */
export function fileExtension(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  return dot > 0 ? fileName.slice(dot + 1).toLowerCase() : '';
}

export function assetKindOf(fileName: string): AssetKind {
  return KIND_BY_EXTENSION[fileExtension(fileName)] ?? 'other';
}
