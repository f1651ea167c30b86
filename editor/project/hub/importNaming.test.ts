import { describe, expect, it } from 'vitest';
import { archiveBaseName, freeImportName, importName } from './importNaming';

describe('the name of an imported archive', () => {
  it.each([
    ['Story.korvel', undefined, 'Story'],
    ['Story.KORVEL', undefined, 'Story'],
    ['  Spaced .Korvel', undefined, 'Spaced'],
    ['Story.korvel.zip', undefined, 'Story.korvel.zip'],
    ['Story.KORVEL', 'Tale', 'Tale'],
    ['Story.korvel', '  Tale  ', 'Tale'],
    ['Story.korvel', '   ', 'Story'],
    ['Story.korvel', 42, 'Story'],
    // An archive cannot name a folder outside the projects' place: its name falls back to the file's.
    ['Story.korvel', '../outside', 'Story'],
    ['Story.korvel', '..', 'Story'],
    ['Story.korvel', 'a\\b', 'Story'],
    ['Story.korvel', 'Trailing.', 'Story'],
    ['bad|name.korvel', '../x', null],
  ])('%j with project.json name %j imports as %j', (fileName, archiveName, expected) => {
    expect(importName(fileName, archiveName)).toBe(expected);
  });

  it('drops only a final extension', () => {
    expect(archiveBaseName('Old.korvel.korvel')).toBe('Old.korvel');
  });

  it('adds " (1)", " (2)" … while a listed project has the name as its id', () => {
    expect(freeImportName('Tale', ['Other'])).toBe('Tale');
    expect(freeImportName('Tale', ['Tale'])).toBe('Tale (1)');
    expect(freeImportName('Tale', ['Tale', 'Tale (1)', 'Tale (2)'])).toBe('Tale (3)');
  });
});
