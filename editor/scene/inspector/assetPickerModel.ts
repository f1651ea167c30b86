// What the asset picker shows and accepts, apart from its view.

/** The picker's icon by file type: media kinds, documents, and everything else. */
export function assetPickerIcon(fileType: string): string {
  switch (fileType) {
    case 'image': return '🖼';
    case 'video': return '🎞';
    case 'audio': return '🔊';
    case 'chapter': return '📖';
    case 'font': return '🔤';
    case 'text': return '📄';
    case 'scene':
    case 'subscene': return '🎬';
    case 'character': return '👤';
    case 'sceneScript':
    case 'scene3d':
    case 'spineSkeleton':
    case 'spineAtlas': return '🧩';
    default: return '📁';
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
