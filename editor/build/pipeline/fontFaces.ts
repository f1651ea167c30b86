import { fileExtension } from './assetKinds';

export interface FontFile { fileName: string; relativePath: string }

const FORMATS: Record<string, string> = { ttf: 'truetype', otf: 'opentype', woff: 'woff', woff2: 'woff2' };

/** One @font-face block per font file; a later file with the same name replaces an earlier one. */
export function fontFaceCss(fonts: readonly (FontFile & { name: string })[]): string {
  const byName = new Map<string, FontFile>();
  for (const font of fonts) byName.set(font.name, font);
  const blocks: string[] = [];
  for (const font of byName.values()) {
    const dot = font.fileName.lastIndexOf('.');
    if (dot <= 0 || dot === font.fileName.length - 1) continue;
    const family = font.fileName.slice(0, dot);
    const extension = font.fileName.slice(dot + 1);
    const weightMatch = /-(\d+)(italic)?$/i.exec(family);
    const weight = weightMatch ? weightMatch[1] : '400';
    const italic = (weightMatch?.[2] !== undefined) || /italic$/i.test(family);
    const format = FORMATS[fileExtension(font.fileName)] ?? extension;
    blocks.push([
      '@font-face {',
      `\tfont-family: "${family}";`,
      `\tsrc: url("assets/${font.relativePath}") format("${format}");`,
      `\tfont-weight: ${weight};`,
      `\tfont-style: ${italic ? 'italic' : 'normal'};`,
      '}',
    ].join('\n'));
  }
  return blocks.join('\n\n');
}
