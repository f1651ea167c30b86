// How the file area shows a folder listing: which entries, in which order, with which
// type label, icon, size and time texts.
import { extensionOf } from '../fileTypes';
import type { FileEntry } from '../backends';

export type SortKey = 'name' | 'type' | 'modified' | 'size';
export const SORT_KEYS: readonly SortKey[] = ['name', 'type', 'modified', 'size'];

export interface ListingOptions {
  showHidden: boolean;
  filter: string;
  sortKey: SortKey;
  ascending: boolean;
}

const collator = new Intl.Collator(undefined, { numeric: true });

function compareBy(key: SortKey, a: FileEntry, b: FileEntry): number {
  switch (key) {
    case 'name': return collator.compare(a.name, b.name);
    case 'type': return collator.compare(extensionOf(a.name), extensionOf(b.name)) || collator.compare(a.name, b.name);
    case 'modified': return (a.modified ?? 0) - (b.modified ?? 0) || collator.compare(a.name, b.name);
    case 'size': return (a.size ?? 0) - (b.size ?? 0) || collator.compare(a.name, b.name);
  }
}

/** The entries in the order shown, with each name folded for the filter: made when the folder or the sort changes. */
export interface SortedListing {
  entries: readonly FileEntry[];
  /** `entries[i].name` in lower case, so that a key in the filter box reads plain strings and allocates nothing per entry. */
  foldedNames: readonly string[];
}

/** The entries in the order shown: hidden ones only on request, folders first, then sorted. */
export function sortedListing(entries: readonly FileEntry[], options: Omit<ListingOptions, 'filter'>): SortedListing {
  const direction = options.ascending ? 1 : -1;
  const sorted = entries
    .filter((entry) => options.showHidden || !entry.name.startsWith('.'))
    .sort((a, b) => {
      if (a.kind !== b.kind) return a.kind === 'directory' ? -1 : 1;
      return direction * compareBy(options.sortKey, a, b);
    });
  return { entries: sorted, foldedNames: sorted.map((entry) => entry.name.toLowerCase()) };
}

/** The sorted entries whose names hold the filter's text, in their order; the listing itself when there is no filter. */
export function filteredEntries(listing: SortedListing, filter: string): readonly FileEntry[] {
  const needle = filter.trim().toLowerCase();
  if (needle === '') return listing.entries;
  const { entries, foldedNames } = listing;
  const shown: FileEntry[] = [];
  for (let i = 0; i < foldedNames.length; i++) if (foldedNames[i].includes(needle)) shown.push(entries[i]);
  return shown;
}

/** The entries shown: sorted, then filtered by name. */
export function visibleEntries(entries: readonly FileEntry[], options: ListingOptions): readonly FileEntry[] {
  return filteredEntries(sortedListing(entries, options), options.filter);
}

const TYPE_LABELS: Readonly<Record<string, string>> = { kvcp: 'Chapter', kvch: 'Character', kvsc: 'Scene', kvss: 'Scene Script', kvcd: 'Credits' };

/** A type label is either a fixed text or a UI text key. */
export type TypeLabel = { text: string } | { key: string };

export function typeLabel(entry: FileEntry): TypeLabel {
  if (entry.kind === 'directory') return { key: 'fileManager.typeFolder' };
  const extension = extensionOf(entry.name);
  if (extension === '') return { key: 'fileManager.typeFile' };
  return { text: TYPE_LABELS[extension] ?? extension };
}

export const THUMBNAIL_EXTENSIONS: ReadonlySet<string> = new Set(['png', 'jpg', 'jpeg', 'bmp', 'gif', 'webp', 'svg', 'avif']);

export function hasThumbnail(entry: FileEntry): boolean {
  return entry.kind === 'file' && THUMBNAIL_EXTENSIONS.has(extensionOf(entry.name));
}

export type IconKind = 'folder' | 'image' | 'code' | 'text' | 'audio' | 'chapter' | 'character' | 'scene' | 'sceneScript' | 'font' | 'file';

const ICON_BY_EXTENSION: Readonly<Record<string, IconKind>> = {
  ...Object.fromEntries([...THUMBNAIL_EXTENSIONS].map((extension) => [extension, 'image'])),
  json: 'code', js: 'code', ts: 'code',
  txt: 'text', md: 'text', rv: 'text',
  mp3: 'audio', ogg: 'audio', wav: 'audio', flac: 'audio',
  kvcp: 'chapter', kvch: 'character', kvsc: 'scene', kvss: 'sceneScript',
  woff2: 'font', ttf: 'font', otf: 'font', woff: 'font',
};

export function iconKind(entry: FileEntry): IconKind {
  if (entry.kind === 'directory') return 'folder';
  return ICON_BY_EXTENSION[extensionOf(entry.name)] ?? 'file';
}

/** "-" for folders; bytes under 1 KB, then KB, then MB with one decimal. */
export function formatSize(entry: FileEntry): string {
  if (entry.kind === 'directory' || entry.size === undefined) return '-';
  const size = entry.size;
  if (size < 1024) return `${size} B`;
  if (size < 1024 * 1024) return `${(size / 1024).toFixed(1)} KB`;
  return `${(size / (1024 * 1024)).toFixed(1)} MB`;
}

/** A modification time as a UI text key with its count, or as a plain text. */
export type TimeText = { text: string } | { key: string; n?: number };

const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

export function formatModified(modified: number | undefined, now: number, locale?: string): TimeText {
  if (!modified) return { text: '-' };
  const age = now - modified;
  if (age < MINUTE) return { key: 'fileManager.time.justNow' };
  if (age < HOUR) return { key: 'fileManager.time.minutesAgo', n: Math.floor(age / MINUTE) };
  if (age < DAY) return { key: 'fileManager.time.hoursAgo', n: Math.floor(age / HOUR) };
  if (age < 7 * DAY) return { key: 'fileManager.time.daysAgo', n: Math.floor(age / DAY) };
  return { text: new Date(modified).toLocaleDateString(locale, { day: 'numeric', month: 'short' }) };
}
