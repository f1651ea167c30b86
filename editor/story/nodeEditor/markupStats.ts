// The node editor's statistics footer: what a reader sees of the node, without comments,
// commands and tags.
export interface MarkupStats { characters: number; words: number; lines: number }

export function markupStats(content: string): MarkupStats {
  const text = content
    .replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/\[[\s\S]*?\]/g, '')
    .replace(/<[\s\S]*?>/g, '')
    .trim();
  return {
    characters: text.length,
    words: text === '' ? 0 : text.split(/\s+/).length,
    lines: text === '' ? 1 : text.split('\n').length,
  };
}
