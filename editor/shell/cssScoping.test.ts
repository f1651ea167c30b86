import { describe, expect, it } from 'vitest';
import { balancedBody, fontFamilyQuery, gluedSelectorList, safeDeclarations, safeKeyframes, scopedRule, scopeSelectorList } from './cssScoping';

const S = '[data-scope="se-abc123"]';

describe('scoping style text from projects', () => {
  it.each([
    ['.title', `${S} .title`],
    ['::before, ::after', `${S} ::before, ${S} ::after`],
    ['.a, body', `${S} .a, ${S} body`],
    [':is(.a, .b) p', `${S} :is(.a, .b) p`],
    ['a[title="x, y"]', `${S} a[title="x, y"]`],
    ['&.selected', `${S}.selected`],
    ['.x } body { color: red', ''],
    ['.ok, .bad{', `${S} .ok`],
    ['', ''],
  ])('keeps %j inside the scope', (selector, scoped) => {
    expect(scopeSelectorList(selector, S)).toBe(scoped);
  });

  it('drops declarations that would close the rule and keeps the rest', () => {
    expect(safeDeclarations('color: red; } body { display: none; font: 12px "a;b"')).toBe('color: red; font: 12px "a;b";');
    expect(scopedRule(S, '.t', 'color: red }  * { color: blue')).toBe(`${S} .t {  }`);
    expect(scopedRule(S, 'body {', 'color: red')).toBe('');
  });

  it('keeps a keyframes body only when its braces pair up', () => {
    expect(balancedBody('from { opacity: 0 } to { opacity: 1 }')).not.toBeNull();
    expect(balancedBody('from { opacity: 0 } } body { display: none')).toBeNull();
    expect(balancedBody('from { opacity: 0')).toBeNull();
    expect(safeKeyframes('fade in}', 'to { opacity: 1 }')).toBe('@keyframes fadein { to { opacity: 1 } }');
  });

  it('glues each selector of a list onto the scope and refuses comment markers everywhere', () => {
    expect(gluedSelectorList('::before, ::after', '.n')).toBe('.n::before, .n::after');
    expect(gluedSelectorList(' .child, :hover', '.n')).toBe('.n .child, .n:hover');
    expect(gluedSelectorList('/*, :hover', '.n')).toBe('.n:hover');
    expect(safeDeclarations('color: red /* x; top: 0')).toBe('top: 0;');
    expect(balancedBody('to { opacity: 1 } /* note */')).toBe('to { opacity: 1 }  ');
    expect(balancedBody('*/ body { color: red }')).toBeNull();
    expect(balancedBody('to { opacity: 1 } /*')).toBeNull();
  });

  it('encodes a font family for a query string', () => {
    expect(fontFamilyQuery('Open Sans')).toBe('Open+Sans');
    expect(fontFamilyQuery('A&family=B')).toBe('A%26family%3DB');
  });
});
