import { assetKindOf, type AssetKind } from './assetKinds';

export interface AssetManifestEntry {
  name: string;
  key: string;
  path: string;
  kind: AssetKind;
  type?: string;
}

/** One segment as a game stores it: lower case, blanks as "_". */
export function normalizeSegment(segment: string): string {
  return segment.toLowerCase().replace(/ /g, '_');
}

/** A project path inside the game's assets folder: the leading "assets" dropped, each segment normalised. */
export function relativeAssetPath(projectPath: readonly string[]): string {
  const segments = projectPath[0] === 'assets' ? projectPath.slice(1) : projectPath;
  return segments.map(normalizeSegment).join('/');
}

function withoutLastExtension(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

export function manifestEntry(fileName: string, relativePath: string): AssetManifestEntry {
  const name = normalizeSegment(fileName);
  const kind = assetKindOf(fileName);
  const entry: AssetManifestEntry = { name, key: withoutLastExtension(name), path: `assets/${relativePath}`, kind };
  if (kind === 'audio') {
    const segments = relativePath.split('/');
    entry.type = segments.length > 2 ? segments[1] : 'sfx';
  }
  return entry;
}
