/** A node id: the type's first three characters, a hyphen and the first 13 characters of a random UUID. */
export function generateNodeId(type: string): string {
  return `${type.slice(0, 3)}-${crypto.randomUUID().slice(0, 13)}`;
}

/** A scene's run-time name: its file name lower-cased, without extension, spaces replaced by "_". */
export function sceneKey(path: string | readonly string[]): string {
  const joined = typeof path === 'string' ? path : path.join('/');
  const last = joined.split('/').pop() ?? '';
  const dot = last.lastIndexOf('.');
  const stem = dot > 0 ? last.slice(0, dot) : last;
  return stem.toLowerCase().replace(/ /g, '_');
}
