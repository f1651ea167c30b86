import { describe, expect, it } from 'vitest';
import { freeDocumentName, nameProblem } from './entryNames';

describe('names an author gives an entry', () => {
  it.each([
    ['', 'empty'],
    ['   ', 'empty'],
    ['.', 'relative'],
    ['..', 'relative'],
    ['a/b', 'separator'],
    ['a\\b', 'separator'],
    ['notes.', 'trailing'],
    ['notes ', 'trailing'],
    ['C:evil', 'unsafe'],
    ['nul\0byte', 'unsafe'],
    ['Hero.PNG', 'taken'],
  ] as const)('refuses %j (%s)', (name, problem) => {
    expect(nameProblem(name, ['hero.png'])).toBe(problem);
  });

  it.each(['Main Menu.kvsc', '.hidden', 'v1.2 final', 'ünïcode'])('accepts %j', (name) => {
    expect(nameProblem(name, ['hero.png'])).toBeNull();
  });
});

describe('the free name of a new document', () => {
  it('is "untitled" in a folder without one, whatever other kinds are there', () => {
    expect(freeDocumentName('untitled', 'kvsc', ['untitled.kvcp', 'untitled'])).toBe('untitled');
  });

  it('counts on past taken names, ignoring case', () => {
    expect(freeDocumentName('untitled', 'kvsc', ['untitled.kvsc', 'Untitled 2.KVSC', 'untitled 4.kvsc'])).toBe('untitled 3');
  });
});
