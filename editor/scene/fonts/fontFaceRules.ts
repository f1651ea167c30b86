// Reading the service's stylesheet: the font-face blocks of the latin subset (every block
// when the stylesheet has no subset comments), one per weight and style.

export interface FontFaceSource {
  url: string;
  weight: number;
  style: 'normal' | 'italic';
}

export type FontFaceParse = { ok: true; faces: FontFaceSource[] } | { ok: false; message: string };

export const NO_FONT_DATA = 'No font data found';

const BLOCK = /(?:\/\*\s*([^*]*?)\s*\*\/\s*)?@font-face\s*\{([^}]*)\}/g;

function declaration(body: string, property: string): string | null {
  const match = new RegExp(`(?:^|;|\\s)${property}\\s*:\\s*([^;]*)`, 'i').exec(body);
  return match ? match[1].trim() : null;
}

function firstSourceUrl(body: string): string | null {
  const match = /url\(\s*(['"]?)([^'")]*)\1\s*\)/i.exec(declaration(body, 'src') ?? '');
  return match ? match[2] : null;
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
  const blocks = [...css.matchAll(BLOCK)].map((match) => ({ subset: match[1] ?? null, body: match[2] }));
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
