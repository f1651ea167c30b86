// The asset picker lists the open project's files of a kind. The shell's widgets import
// nothing from the project, so the project store hands its listing in when it is made.

/** The project paths of the registered files of a kind ("image", "scene", "subscene", ...). */
export type AssetFileSource = (fileType: string) => readonly string[];

let source: AssetFileSource | null = null;

export function setAssetFileSource(next: AssetFileSource): void {
  source = next;
}

export function assetFilesOfType(fileType: string): readonly string[] {
  if (!source) {
    console.warn('assetPicker: no project store lists the project\'s files');
    return [];
  }
  return source(fileType);
}
