import { describe, expect, it } from 'vitest';
import { checkName, checkProjectPath, parseArchiveEntryName, UnsafePathError } from './projectPath';

describe('zip entry names', () => {
  it.each([
    ['project.json', ['project.json']],
    ['assets/scenes/Main Menu.kvsc', ['assets', 'scenes', 'Main Menu.kvsc']],
    ['.git/HEAD', ['.git', 'HEAD']],
    ['assets/..hidden', ['assets', '..hidden']],
    [`assets/${'n'.repeat(255)}`, ['assets', 'n'.repeat(255)]],
  ])('accepts %j', (name, segments) => {
    expect(parseArchiveEntryName(name)).toEqual(segments);
  });

  it.each([
    ['../evil.txt', 'relative name ".."'],
    ['assets/../../evil.txt', 'relative name ".."'],
    ['assets/./a.png', 'relative name "."'],
    ['/etc/passwd', 'absolute path'],
    ['\\windows\\evil', 'absolute path'],
    ['C:/evil.txt', 'drive letter'],
    ['assets//a.png', 'empty name'],
    ['assets\\..\\evil', 'backslash'],
    ['assets/a\0.png', 'NUL'],
    [`assets/${'n'.repeat(300)}.png`, 'longer than 255 bytes'],
    // Counted in bytes: 128 letters of two bytes each are 256.
    [`assets/${'é'.repeat(128)}`, 'longer than 255 bytes'],
    [Array.from({ length: 50 }, () => 'd'.repeat(100)).join('/'), 'path is longer than 1024 bytes'],
  ])('refuses %j', (name, why) => {
    expect(() => parseArchiveEntryName(name)).toThrow(UnsafePathError);
    expect(() => parseArchiveEntryName(name)).toThrow(why);
  });

  it('allows the trailing slash of a folder entry only', () => {
    expect(parseArchiveEntryName('assets/images/', true)).toEqual(['assets', 'images']);
    expect(() => parseArchiveEntryName('assets/images/')).toThrow('empty name');
  });
});

describe('names and project paths', () => {
  it.each(['', '.', '..', 'a/b', 'a\\b', 'nul\0', 'C:evil'])('refuses the name %j', (name) => {
    expect(() => checkName(name)).toThrow(UnsafePathError);
  });

  it('accepts names with blanks and dots', () => {
    expect(() => checkName('My Game (2).v1')).not.toThrow();
    expect(() => checkProjectPath(['assets', 'sub scenes', 'Narrative.kvsc'])).not.toThrow();
    expect(() => checkProjectPath(['assets', '..', 'x'])).toThrow('Refused path "assets/../x"');
  });
});
