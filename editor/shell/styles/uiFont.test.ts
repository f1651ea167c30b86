// The interface's font stack against what a machine may lack: every family named before the
// generic one (and before the CJK families of the Japanese and Chinese tables) is one a machine
// may have (and, lacking it, skips) or one the editor ships, so a Latin letter never reaches a
// CJK family's Latin glyphs, in any of the interface's languages.
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { languageTable } from '../i18n';
import { LANGUAGE_CODES, type UiMessages } from '../locales/uiMessages';

const repository = fileURLToPath(new URL('../../../', import.meta.url));
const css = readFileSync(`${repository}editor/shell/styles/editor.css`, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '');

/** Families a desktop may have installed; where one is missing the browser goes on to the next. */
const PLATFORM_LATIN = new Set(['Arial', 'Helvetica']);
const isCjk = (family: string): boolean =>
  /CJK|Han Sans|WenQuanYi|IPA|Droid Sans Fallback|Hiragino|PingFang|Yu Gothic|Meiryo|YaHei/.test(family);

const unquote = (name: string): string => name.trim().replace(/^(['"])(.*)\1$/, '$2');

interface Face { family: string; weight: string; file: string; ranges: [number, number][] }

function declaration(block: string, property: string): string {
  const match = new RegExp(`(?:^|[;{\\s])${property}\\s*:\\s*([^;]+);`).exec(block);
  return match ? match[1].trim() : '';
}

const faces: Face[] = [...css.matchAll(/@font-face\s*{([^}]*)}/g)].map(([, block]) => ({
  family: unquote(declaration(block, 'font-family')),
  weight: declaration(block, 'font-weight') || '400',
  file: /url\(\s*['"]?([^'")]+)['"]?\s*\)/.exec(declaration(block, 'src'))?.[1] ?? '',
  ranges: declaration(block, 'unicode-range').split(',').map((range) => {
    const [from, to = from] = range.trim().replace(/^U\+/i, '').split('-');
    return [parseInt(from, 16), parseInt(to, 16)] as [number, number];
  }),
}));

const stackOf = (rule: RegExp): string[] => declaration(rule.exec(css)?.[1] ?? '', 'font-family').split(',').map(unquote);
/** The page's stack, and the one the Japanese and Chinese tables have. */
const families = stackOf(/html,\s*body\s*{([^}]*)}/);
const cjkTableFamilies = stackOf(/html:lang\(ja\),\s*html:lang\(ja\) body,\s*html:lang\(zh\),\s*html:lang\(zh\) body\s*{([^}]*)}/);
const latinFamilies = families.slice(0, -1);

function texts(table: UiMessages): string[] {
  return Object.values(table).flatMap((value) => (typeof value === 'string' ? [value] : texts(value)));
}

describe('the interface font', () => {
  it('names only platform or shipped families before the generic one, and ships one of them', () => {
    expect(latinFamilies.length).toBeGreaterThan(0);
    const shipped = new Set(faces.map((face) => face.family));
    for (const family of latinFamilies) expect(PLATFORM_LATIN.has(family) || shipped.has(family), family).toBe(true);
    expect(latinFamilies.some((family) => shipped.has(family))).toBe(true);
  });

  it('goes on to the CJK families only in the Japanese and Chinese tables, after the same Latin families', () => {
    // A family the machine lacks is looked up again for every size and weight in use.
    expect(families.at(-1)).toBe('sans-serif');
    expect(families.filter(isCjk)).toEqual([]);
    expect(cjkTableFamilies.slice(0, latinFamilies.length)).toEqual(latinFamilies);
    const cjk = cjkTableFamilies.slice(latinFamilies.length, -1);
    expect(cjk.length).toBeGreaterThan(0);
    expect(cjk.every(isCjk)).toBe(true);
    expect(cjkTableFamilies.at(-1)).toBe('sans-serif');
  });

  it('ships every file its faces name in the public folder, with the licence, as the package has them', () => {
    const folder = 'fonts/Arimo';
    const named = faces.map((face) => face.file).sort();
    expect(named.every((file) => file.startsWith(`/${folder}/`))).toBe(true);
    const present = readdirSync(`${repository}public/${folder}`);
    expect(present.filter((name) => name !== 'OFL.txt').map((name) => `/${folder}/${name}`).sort()).toEqual(named);
    expect(readFileSync(`${repository}public/${folder}/OFL.txt`, 'utf8')).toContain('SIL Open Font License');
    for (const file of named) {
      const packaged = readFileSync(`${repository}node_modules/@fontsource/arimo/files/${file.split('/').pop()}`);
      expect(readFileSync(`${repository}public${file}`).equals(packaged), file).toBe(true);
    }
  });

  // Loads the nine UI tables, which takes a while beside the compilers.
  it('draws every Latin letter of every interface language in both of its weights', async () => {
    const shipped = latinFamilies.find((family) => !PLATFORM_LATIN.has(family))!;
    for (const weight of ['400', '700']) {
      const ranges = faces.filter((face) => face.family === shipped && face.weight === weight).flatMap((face) => face.ranges);
      for (const code of LANGUAGE_CODES) {
        const letters = new Set(texts((await languageTable(code))!).join('').match(/\p{Script=Latin}/gu) ?? []);
        const missing = [...letters].filter((letter) => {
          const point = letter.codePointAt(0)!;
          return !ranges.some(([from, to]) => point >= from && point <= to);
        });
        expect(missing, `${code} at ${weight}`).toEqual([]);
      }
    }
  }, 120000);
});
