import { describe, expect, it } from 'vitest';
import type { FileEntry } from '../backends/storageBackend';
import { formatModified, formatSize, iconKind, typeLabel, visibleEntries, type ListingOptions } from './fileListing';

function file(name: string, fields: Partial<FileEntry> = {}): FileEntry {
  return { name, fullPath: ['assets', name], containingPath: ['assets'], id: `assets/${name}`, kind: 'file', ...fields };
}
const folder = (name: string) => file(name, { kind: 'directory' });

const BY_NAME: ListingOptions = { showHidden: false, filter: '', sortKey: 'name', ascending: true };
const names = (entries: readonly FileEntry[]) => entries.map((entry) => entry.name);

describe('the listing shown', () => {
  const entries = [file('b.png', { size: 10, modified: 3 }), folder('zeta'), file('A.kvsc', { size: 30 }), file('.secret'), folder('alpha'), file('c10.txt', { modified: 9 }), file('c9.txt', { size: 20, modified: 1 })];

  it('puts folders first, then names in natural order, without hidden files', () => {
    expect(names(visibleEntries(entries, BY_NAME))).toEqual(['alpha', 'zeta', 'A.kvsc', 'b.png', 'c9.txt', 'c10.txt']);
  });

  it('shows hidden files on request and filters by name ignoring case', () => {
    expect(names(visibleEntries(entries, { ...BY_NAME, showHidden: true, filter: 'SEC' }))).toEqual(['.secret']);
  });

  it.each([
    // Hidden files left out and folders moved first, so each name must stay beside its own entry.
    [' PNG ', ['b.png']],
    ['c1', ['c10.txt']],
    ['a', ['alpha', 'zeta', 'A.kvsc']],
    ['secret', []],
    ['', ['alpha', 'zeta', 'A.kvsc', 'b.png', 'c9.txt', 'c10.txt']],
  ])('filters the sorted folder by %o, ignoring case and surrounding spaces', (filter, expected) => {
    expect(names(visibleEntries(entries, { ...BY_NAME, filter }))).toEqual(expected);
  });

  it.each([
    ['type', true, ['alpha', 'zeta', 'A.kvsc', 'b.png', '.secret', 'c9.txt', 'c10.txt']],
    ['size', false, ['zeta', 'alpha', 'A.kvsc', 'c9.txt', 'b.png', 'c10.txt', '.secret']],
    ['modified', true, ['alpha', 'zeta', '.secret', 'A.kvsc', 'c9.txt', 'b.png', 'c10.txt']],
  ] as const)('sorts by %s (ascending %s), missing values counting as 0, folders still first', (sortKey, ascending, expected) => {
    expect(names(visibleEntries(entries, { ...BY_NAME, showHidden: true, sortKey, ascending }))).toEqual(expected);
  });
});

describe('entry texts', () => {
  it.each([
    [file('intro.kvcp'), { text: 'Chapter' }],
    [file('credits.kvcd'), { text: 'Credits' }],
    [file('hero.PNG'), { text: 'png' }],
    [file('README'), { key: 'fileManager.typeFile' }],
    [folder('images'), { key: 'fileManager.typeFolder' }],
  ])('labels %o', (entry, label) => {
    expect(typeLabel(entry)).toEqual(label);
  });

  it.each([
    ['a.svg', 'image'], ['a.ts', 'code'], ['a.rv', 'text'], ['a.flac', 'audio'], ['a.kvss', 'sceneScript'], ['a.woff2', 'font'], ['a.zip', 'file'],
  ])('gives %s the icon %s', (name, kind) => {
    expect(iconKind(file(name))).toBe(kind);
  });

  it.each([[1023, '1023 B'], [1024, '1.0 KB'], [1536, '1.5 KB'], [5 * 1024 * 1024, '5.0 MB']])('shows %i bytes as %s', (size, text) => {
    expect(formatSize(file('x', { size }))).toBe(text);
  });

  it('shows times as ages up to a week, then as a date', () => {
    const now = Date.UTC(2026, 5, 20, 12);
    expect(formatModified(undefined, now)).toEqual({ text: '-' });
    expect(formatModified(now - 30_000, now)).toEqual({ key: 'fileManager.time.justNow' });
    expect(formatModified(now - 5 * 60_000, now)).toEqual({ key: 'fileManager.time.minutesAgo', n: 5 });
    expect(formatModified(now - 3 * 3_600_000, now)).toEqual({ key: 'fileManager.time.hoursAgo', n: 3 });
    expect(formatModified(now - 6 * 86_400_000, now)).toEqual({ key: 'fileManager.time.daysAgo', n: 6 });
    expect(formatModified(now - 8 * 86_400_000, now, 'en-GB')).toEqual({ text: '12 Jun' });
  });
});
