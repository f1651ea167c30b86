// Reading the service's stylesheet: the font-face blocks of the latin subset (every block
// when the stylesheet has no subset comments), one per weight and style. The stylesheet comes
// from a server that is not ours, so it is read by scanning, never by a pattern that tries
// again from every place: the time it takes grows with its length, whatever it holds.

export interface FontFaceSource {
  url: string;
  weight: number;
  style: 'normal' | 'italic';
}

export type FontFaceParse = { ok: true; faces: FontFaceSource[] } | { ok: false; message: string };

export const NO_FONT_DATA = 'No font data found';

const FACE = '@font-face';

/**
 * Every place in `text` where `needle` stands, found in one pass; the returned search gives the
 * first at or after a position, or -1. It walks from its last answer, so searches that move
 * forward, or step back into a stretch passed only once, cost no more than the text's length.
 */
function occurrences(text: string, needle: RegExp): (from: number) => number {
  const places = Array.from(text.matchAll(needle), (match) => match.index);
  let next = 0;
  return (from) => {
    while (next > 0 && places[next - 1] >= from) next -= 1;
    while (next < places.length && places[next] < from) next += 1;
    return next < places.length ? places[next] : -1;
  };
}

const BLANKS = /\s*/y;

/** The first place at or after `from` that is not white space. */
function afterBlanks(text: string, from: number): number {
  BLANKS.lastIndex = from;
  BLANKS.exec(text);
  return BLANKS.lastIndex;
}

interface FaceBlock {
  /** The comment right before the block, trimmed: the service names a subset so. */
  subset: string | null;
  body: string;
}

/**
 * The font-face blocks, each with the comment that stands right before it (white space
 * between). A comment holding a "*" names no subset, and an unterminated one none either: the
 * blocks after it are read as blocks.
 */
function fontFaceBlocks(css: string): FaceBlock[] {
  const nextComment = occurrences(css, /\/\*/g);
  const nextFace = occurrences(css, /@font-face/g);
  const nextStar = occurrences(css, /\*/g);
  const nextClose = occurrences(css, /\}/g);
  /** The block whose name stands at `at`, and where it ends; null without its braces. */
  const blockAt = (at: number) => {
    const open = afterBlanks(css, at + FACE.length);
    if (css[open] !== '{') return null;
    const close = nextClose(open + 1);
    return close < 0 ? null : { body: css.slice(open + 1, close), end: close + 1 };
  };
  const blocks: FaceBlock[] = [];
  for (let at = 0; ;) {
    const comment = nextComment(at);
    const face = nextFace(at);
    if (comment < 0 && face < 0) return blocks;
    if (comment >= 0 && (face < 0 || comment < face)) {
      const star = nextStar(comment + 2);
      const named = star >= 0 && css[star + 1] === '/' ? afterBlanks(css, star + 2) : -1;
      const block = named >= 0 && css.startsWith(FACE, named) ? blockAt(named) : null;
      if (block) blocks.push({ subset: css.slice(comment + 2, star).trim(), body: block.body });
      // A comment that names no block may still hold one.
      at = block ? block.end : comment + 1;
    } else {
      const block = blockAt(face);
      if (block) blocks.push({ subset: null, body: block.body });
      at = block ? block.end : face + 1;
    }
  }
}

function declaration(body: string, property: string): string | null {
  const match = new RegExp(`(?:^|;|\\s)${property}\\s*:\\s*([^;]*)`, 'i').exec(body);
  return match ? match[1].trim() : null;
}

/** The address of the first well-formed `url(…)` of the block's src, quoted or not. */
function firstSourceUrl(body: string): string | null {
  const src = declaration(body, 'src') ?? '';
  const nextEnd = occurrences(src, /['")]/g);
  for (const { index } of src.matchAll(/url\(/gi)) {
    let start = afterBlanks(src, index + 4);
    const quote = src[start] === '"' || src[start] === "'" ? src[start] : null;
    if (quote !== null) start += 1;
    const end = nextEnd(start);
    if (end < 0) return null;
    if (quote === null ? src[end] === ')' : src[end] === quote && src[afterBlanks(src, end + 1)] === ')') return src.slice(start, end);
  }
  return null;
}

// Weight and style become parts of file names, so only the values a font file can have are taken.
function weightOf(text: string | null): number | null {
  if (text === null) return 400;
  if (!/^[1-9]00$/.test(text)) return null;
  return Number(text);
}

function styleOf(text: string | null): FontFaceSource['style'] | null {
  if (text === null) return 'normal';
  const style = text.toLowerCase();
  return style === 'normal' || style === 'italic' ? style : null;
}

export function parseFontFaces(css: string): FontFaceParse {
  const blocks = fontFaceBlocks(css);
  const latin = blocks.filter((block) => block.subset === 'latin');
  const taken = latin.length > 0 ? latin : blocks;
  const seen = new Set<string>();
  const faces: FontFaceSource[] = [];
  for (const { body } of taken) {
    const url = firstSourceUrl(body);
    const weight = weightOf(declaration(body, 'font-weight'));
    const style = styleOf(declaration(body, 'font-style'));
    if (!url || weight === null || style === null) continue;
    const pair = `${weight} ${style}`;
    if (seen.has(pair)) continue;
    seen.add(pair);
    faces.push({ url, weight, style });
  }
  return faces.length > 0 ? { ok: true, faces } : { ok: false, message: NO_FONT_DATA };
}

/** The family's name without white space: the stem of its file names. */
export function fileStem(family: string): string {
  return family.replace(/\s+/g, '');
}

export function fontFileName(family: string, face: Pick<FontFaceSource, 'weight' | 'style'>): string {
  return `${fileStem(family)}-${face.weight}${face.style === 'italic' ? 'italic' : ''}.woff2`;
}

export function stylesheetFileName(family: string): string {
  return `${fileStem(family)}.css`;
}

export function fontFaceBlock(family: string, face: Pick<FontFaceSource, 'weight' | 'style'>): string {
  return [
    '@font-face {',
    `  font-family: '${family}';`,
    `  font-style: ${face.style};`,
    `  font-weight: ${face.weight};`,
    '  font-display: swap;',
    `  src: url('./${fontFileName(family, face)}') format('woff2');`,
    '}',
  ].join('\n');
}
