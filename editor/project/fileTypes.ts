// Which editor opens a file, whether that editor has one window only, and (through
// the registry) whether the file is copied into builds.

export interface EditorTypeRow {
  editorType: string;
  singleton: boolean;
}

const row = (editorType: string, singleton = false): EditorTypeRow => Object.freeze({ editorType, singleton });

export const EDITOR_TYPE_BY_EXTENSION: Readonly<Record<string, EditorTypeRow>> = Object.freeze({
  kvcp: row('chapter', true),
  kvsc: row('scene', true),
  kv3d: row('scene3d', true),
  kvch: row('character'),
  kvss: row('sceneScript'),
  glb: row('model'),
  gltf: row('model'),
  json: row('spineSkeleton'),
  skel: row('spineSkeleton'),
  atlas: row('spineAtlas'),
  wav: row('audio'),
  mp3: row('audio'),
  ogg: row('audio'),
  png: row('image'),
  jpg: row('image'),
  jpeg: row('image'),
  webp: row('image'),
  bmp: row('image'),
  avif: row('image'),
  svg: row('image'),
  gif: row('image'),
  mp4: row('video'),
  webm: row('video'),
  ogv: row('video'),
  ott: row('font'),
  ttf: row('font'),
  otf: row('font'),
  woff: row('font'),
  woff2: row('font'),
});

/** The row of a lower-case extension, or undefined when the table has none. */
export function editorTypeRow(extension: string): EditorTypeRow | undefined {
  return Object.hasOwn(EDITOR_TYPE_BY_EXTENSION, extension) ? EDITOR_TYPE_BY_EXTENSION[extension] : undefined;
}

/** The text after the last ".", lower-cased; "" when the name has no dot. */
export function extensionOf(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  return dot < 0 ? '' : fileName.slice(dot + 1).toLowerCase();
}

/** The name without its last extension. */
export function baseNameOf(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  return dot < 0 ? fileName : fileName.slice(0, dot);
}
