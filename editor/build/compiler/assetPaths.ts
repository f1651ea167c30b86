/** Where an asset lives inside a built game: lower case, blanks as "_", "/" separators. */
export function normalizeAssetPath(path: unknown): string {
  if (typeof path !== 'string' || path === '') return '';
  if (/^(https?:|data:)/i.test(path)) return path;
  return path.toLowerCase().replace(/ /g, '_').replace(/\\/g, '/');
}

/** The key of an asset: its last segment, lower-cased, one extension dropped, blanks as "_". */
export function assetKeyFromPath(path: unknown): string {
  if (typeof path !== 'string') return '';
  const last = path.split('/').pop() ?? '';
  const dot = last.lastIndexOf('.');
  const stem = dot >= 0 ? last.slice(0, dot) : last;
  return stem.toLowerCase().replace(/ /g, '_');
}

/** The name under which the audio manager plays a file: its normalised last segment without extension. */
export function audioNameFromPath(path: unknown): string {
  const last = normalizeAssetPath(path).split('/').pop() ?? '';
  const dot = last.lastIndexOf('.');
  return dot >= 0 ? last.slice(0, dot) : last;
}
