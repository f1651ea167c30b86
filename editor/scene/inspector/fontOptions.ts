// The choices of a font select: every project font file, valued by what the node stores.

export interface FontFileLike { name: string; props: Record<string, unknown> }

/** The text node stores a font file's family (its name when it has none); other nodes its name. */
export function fontOptionValue(file: FontFileLike, stores: 'family' | 'name'): string {
  const family = file.props?.fontFamily;
  return stores === 'family' && typeof family === 'string' && family !== '' ? family : file.name;
}
