import { describe, expect, it } from 'vitest';
import { deriveLinks, findLinkTargets, rewriteLinks } from './storyLinks';

describe('link derivation', () => {
  it.each([
    ['tags, then options, then auto links, duplicates kept',
      '[AutoLink(c)] [LinkOption(b, Bee)] <link a>Aye</link> <link a>again</link>', ['a', 'a', 'b', 'c']],
    ['targets are trimmed', '<link   spaced >x</link>[LinkOption( opt ,text)][AutoLink( auto )]', ['spaced', 'opt', 'auto']],
    ['links in comments do not count', '/* <link a>A</link>\n[AutoLink(b)] */ text /* [LinkOption(c,C)] */', []],
    ['a comment ends at the nearest close', '/* x */ <link a>A</link> /* y */', ['a']],
    ['a link text may not break the line', '<link a>first\nsecond</link>', []],
    ['a target may not hold braces', '<link {var}>x</link>', []],
    ['double-bracket links are not links', '[[Somewhere]]', []],
    ['an option needs its text', '[LinkOption(b,)]', []],
  ])('%s', (_name, content, targets) => {
    expect(findLinkTargets(content)).toEqual(targets);
  });

  it('splits targets into connections and broken links in list order', () => {
    const content = '<link a>A</link> [LinkOption(b, B)] [AutoLink(a)]';
    expect(deriveLinks(content, new Set(['a']))).toEqual({ targets: ['a', 'b', 'a'], connections: ['a', 'a'], brokenLinks: ['b'] });
  });
});

describe('rewriting links to a renamed node', () => {
  it.each([
    ['a text equal to the old title takes the new title', '<link options>Options</link>', 'options', 'main_options', '<link main_options>Main Options</link>'],
    ['any other text stays', '<link options>Go Back</link>', 'options', 'main_options', '<link main_options>Go Back</link>'],
    ['an option keeps its text and loses the blank', '[LinkOption(characters, Characters)]', 'characters', 'cast', '[LinkOption(cast,Characters)]'],
    ['auto links', '[AutoLink(a)][AutoLink(ab)]', 'a', 'z', '[AutoLink(z)][AutoLink(ab)]'],
    ['a tag broken over lines keeps its text', '<link a>one\ntwo</link>', 'a', 'b', '<link b>one\ntwo</link>'],
    ['other spacing is left alone', '<link  a>A</link>', 'a', 'b', '<link  a>A</link>'],
    ['a full stop is matched literally', '<link v1.2>x</link> <link v1x2>y</link> [AutoLink(v1x2)]', 'v1.2', 'v2', '<link v2>x</link> <link v1x2>y</link> [AutoLink(v1x2)]'],
    ['"$" in a text is kept', '<link a>$& $1</link>', 'a', 'b', '<link b>$& $1</link>'],
    ['the old title compares blank for blank', '<link a__b>A  B</link>', 'a__b', 'c', '<link c>C</link>'],
  ])('%s', (_name, content, oldId, newId, expected) => {
    expect(rewriteLinks(content, oldId, newId)).toBe(expected);
  });
});
