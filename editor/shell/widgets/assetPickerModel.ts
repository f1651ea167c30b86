// What the asset picker shows and accepts, apart from its view.
import type { IconName } from './iconTable';

/** The picker's icon by file type: media kinds, documents, and everything else. */
export function assetPickerIcon(fileType: string): IconName {
  switch (fileType) {
    case 'image': return 'image';
    case 'video': return 'video';
    case 'audio': return 'audio';
    case 'chapter': return 'chapter';
    case 'font': return 'font';
    case 'text': return 'text';
    case 'scene':
    case 'subscene': return 'scene';
    case 'character': return 'character';
    case 'sceneScript':
    case 'scene3d':
    case 'spineSkeleton':
    case 'spineAtlas': return 'puzzle';
    default: return 'folder';
  }
}

/** The last segment of a project path, or the placeholder for none. */
export function assetPickerLabel(path: string, placeholder: string): string {
  if (!path) return placeholder;
  return path.split('/').pop() || placeholder;
}

/** A file's menu label: its name, a dot and its extension, or the name alone. */
export function assetMenuLabel(path: string): string {
  return path.split('/').pop() ?? path;
}

export const ASSET_DRAG_PREFIX = 'application/x-korvel-';

export function acceptsDrag(types: readonly string[], fileType: string): boolean {
  return types.includes(`${ASSET_DRAG_PREFIX}${fileType}`);
}

/** The dropped path when it names a registered file of the picker's type, else null. */
export function droppedAssetPath(text: string, registeredPaths: readonly string[]): string | null {
  const path = text.trim();
  return path !== '' && registeredPaths.includes(path) ? path : null;
}
