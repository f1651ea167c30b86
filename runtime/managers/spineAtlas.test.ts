import { describe, expect, it } from 'vitest';
import { parseAtlasPageNames } from './spineAtlas.js';

const HERO_REGIONS = ['size: 256,128', 'filter: Linear,Linear', 'body', '  bounds: 0,0,64,64', 'head', '  bounds: 64,0,32,32'];

describe('parseAtlasPageNames', () => {
  it.each([
    ['two pages, fields and regions between', ['hero.png', ...HERO_REGIONS, '', 'hero2.png', 'arm', '  bounds: 0,0,8,8'].join('\n'), ['hero.png', 'hero2.png']],
    ['leading blank lines and CR LF ends', ['', '   ', 'hero.png', ...HERO_REGIONS, '', 'hero2.png', 'arm'].join('\r\n'), ['hero.png', 'hero2.png']],
    ['old Mac CR ends', ['hero.png', ...HERO_REGIONS, '', 'hero2.png'].join('\r'), ['hero.png', 'hero2.png']],
    ['mixed line ends', 'hero.png\r\nsize: 2,2\n\rhero2.png\rarm\n', ['hero.png', 'hero2.png']],
    ['several blank lines and blanks-only lines between pages', 'a.png\nr\n\n \t\n\nb.png\nr\n', ['a.png', 'b.png']],
    ['names trimmed, spaces and case kept as written', '  Hero Body.PNG  \nsize: 2,2\n\n\tsub/Arm Tex.png\n', ['Hero Body.PNG', 'sub/Arm Tex.png']],
    ['trailing blank lines', 'a.png\nr\n\n\n', ['a.png']],
    ['one page name alone', 'only.png', ['only.png']],
    ['an empty text', '', []],
    ['blank lines only', '\n \r\n\t\n', []],
  ])('reads %s', (_label, text, names) => {
    expect(parseAtlasPageNames(text)).toEqual(names);
  });
});
