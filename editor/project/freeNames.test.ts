import { describe, expect, it } from 'vitest';
import { copyName, freeCopyName, freeNumberedName } from './freeNames';

describe('free names', () => {
  it.each([
    ['hero.png', 1, 'hero copy.png'],
    ['hero.png', 2, 'hero copy 2.png'],
    ['archive.tar.gz', 1, 'archive.tar copy.gz'],
    ['README', 3, 'README copy 3'],
  ])('copy %d of %s is %s', (name, attempt, expected) => {
    expect(copyName(name, attempt)).toBe(expected);
  });

  it('takes the first copy name that is free', async () => {
    const taken = new Set(['hero copy.png', 'hero copy 2.png']);
    expect(await freeCopyName('hero.png', async (name) => taken.has(name))).toBe('hero copy 3.png');
  });

  it('numbers a taken folder name from 2', async () => {
    expect(await freeNumberedName('Forest', async () => false)).toBe('Forest');
    const taken = new Set(['Forest', 'Forest (2)']);
    expect(await freeNumberedName('Forest', async (name) => taken.has(name))).toBe('Forest (3)');
  });
});
