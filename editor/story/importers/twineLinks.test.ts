import { describe, expect, it } from 'vitest';
import { deriveLinks } from '../model/storyLinks';
import { convertTwineLinks } from './twineLinks';

const idByName = new Map([['Cave', 'cave'], ['Old Mill', 'old_mill'], ['Cave!', 'cave_1']]);
const distinct = (items: string[]) => [...new Set(items)];

// [passage text, written content, connections, broken links]
const FORMS: [string, string, string[], string[]][] = [
  ['[[Go->Cave]]', '<link cave>Go</link>', ['cave'], []],
  ['[[Cave<-Go]]', '<link cave>Go</link>', ['cave'], []],
  ['[[Go|Cave]]', '<link cave>Go</link>', ['cave'], []],
  ['[[Cave]]', '<link cave>Cave</link>', ['cave'], []],
  ['[[ Walk on  ->  Old Mill ]]', '<link old_mill>Walk on</link>', ['old_mill'], []],
  ['[[a->b->Cave]]', '<link cave>a->b</link>', ['cave'], []],
  ['[[a|b|Cave]]', '<link cave>a|b</link>', ['cave'], []],
  ['[[Cave!]] [[Cave]]', '<link cave_1>Cave!</link> <link cave>Cave</link>', ['cave_1', 'cave'], []],
  ['[[->Cave]]', '<link cave>Cave</link>', ['cave'], []],
  ['[[Go\non->Cave]]', '<link cave>Go on</link>', ['cave'], []],
  ['In [[Cave]], then [[back->Cave]].', 'In <link cave>Cave</link>, then <link cave>back</link>.', ['cave'], []],
  ['[[Nowhere]]', '<link Nowhere>Nowhere</link>', [], ['Nowhere']],
  ['[[Run|Lost place]] [[Lost place]]', '<link Lost place>Run</link> <link Lost place>Lost place</link>', [], ['Lost place']],
  ['[[cave]]', '<link cave>cave</link>', [], ['cave']],
  // Links no link tag can hold stay as written, still counted broken.
  ['[[]]', '[[]]', [], ['']],
  ['[[Go->a{b}]]', '[[Go->a{b}]]', [], ['a{b}']],
  // Not links: a "]" inside, or single brackets.
  ['[[a]b]] [Cave]', '[[a]b]] [Cave]', [], []],
];

describe('Twine links', () => {
  it.each(FORMS)('%j is written as %j', (text, content, connections, brokenLinks) => {
    expect(convertTwineLinks(text, idByName)).toEqual({ content, connections, brokenLinks });
  });

  // What the editor derives from the written content is what the import counted, so
  // the first derivation after the import loses nothing. (A broken name that happens to
  // be a node's id, as "cave" is, is that node's link from then on.)
  it.each(FORMS.filter(([text, content]) => text !== content && text !== '[[cave]]'))('%j derives back unchanged', (text) => {
    const written = convertTwineLinks(text, idByName);
    const derived = deriveLinks(written.content, new Set(idByName.values()));
    expect([distinct(derived.connections), distinct(derived.brokenLinks)]).toEqual([written.connections, written.brokenLinks]);
  });
});
