export const IMAGE_EXTENSIONS = ['png', 'jpg', 'jpeg', 'bmp', 'avif', 'gif', 'webp', 'svg'];
export const SCENE_EXTENSIONS = ['kvsc'];
export const SCENE3D_EXTENSIONS = ['kv3d'];
export const SPINE_SKELETON_EXTENSIONS = ['json', 'skel'];
export const SPINE_ATLAS_EXTENSIONS = ['atlas'];

/** The text after the last "." of a dropped path, lower-cased. */
export function droppedExtension(path: string): string {
  const dot = path.lastIndexOf('.');
  return dot < 0 ? '' : path.slice(dot + 1).toLowerCase();
}
