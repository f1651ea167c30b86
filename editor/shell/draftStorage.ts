// How a store's draft is kept in local storage: one base entry under the draft's key with the
// document's small members, and its large members (a tree) kept as entries of their own, one per
// part (draftEntries.ts). Only the stores that keep a draft load this: they hand it to the
// persistence plugin through their persist option.
import { toRaw } from 'vue';
import type { StateTree } from 'pinia';
import {
  emptyChange, entryPrefix, journalKey, MemberEntries, readMember, removeUnreached, replayJournal, writeChange, type DraftSplit, type ReadMember,
} from './draftEntries';
import { draftKey, readStoredObject, type DraftKeeping, type KeptDraftStorage } from './storePersistence';

export { recordParts, type DraftPart, type DraftSplit, type SplitRecord } from './draftEntries';

/**
 * The member of a draft's base entry that names the members kept as entries of their own,
 * each with the member of a part's object that holds the parts below it.
 */
const SPLIT_MEMBERS = '#entries';

const isObject = (value: unknown): value is object => typeof value === 'object' && value !== null;

/** A draft as storage holds it: its base entry's text and its members, those kept as entries read back from them. */
export interface KeptDraft {
  base: string;
  /** Null when the base does not read or one of the entries it names is missing. */
  members: StateTree | null;
  /** The entries each member kept as entries was read from. */
  entries: Map<string, ReadMember['entries']>;
}

/** Reads the draft of the store `id` from `storage`; null when it has none. */
export function readKeptDraft(storage: Storage, id: string): KeptDraft | null {
  const key = draftKey(id);
  const base = storage.getItem(key);
  if (base === null) return null;
  const members = readStoredObject(base, key);
  const entries = new Map<string, ReadMember['entries']>();
  if (!members) return { base, members, entries };
  const listed: unknown = members[SPLIT_MEMBERS];
  delete members[SPLIT_MEMBERS];
  for (const [member, at] of Object.entries(isObject(listed) ? listed : {})) {
    const read = typeof at === 'string' ? readMember(storage, `${entryPrefix(key)}${member}`, at) : null;
    if (!read) {
      console.warn(`storePersistence: the kept draft of "${id}" is missing a part; starting without it`);
      return { base, members: null, entries: new Map() };
    }
    members[member] = read.value;
    entries.set(member, read.entries);
  }
  return { base, members, entries };
}

/**
 * A store's draft kept in storage, the members named in `split` (the large ones) as one entry
 * per part of them beside the base entry that holds the others. A member whose value is not an
 * object is kept in the base entry as the others are. The draft is read back at start (a change
 * a killed page left in the journal applied first, entries no tree reaches removed), and each
 * later write is the change from what was last written. Another page that wrote the same draft
 * meanwhile (its base is not the one written here) makes the next write a whole one.
 */
export function draftInStorage(split: Readonly<Record<string, DraftSplit>> = {}): DraftKeeping {
  return (storage, id, drafted) => keptDraft(storage, id, drafted, split);
}

function keptDraft(storage: () => Storage, id: string, drafted: readonly string[], splits: Readonly<Record<string, DraftSplit>>): KeptDraftStorage {
  const key = draftKey(id);
  const members = new Map(Object.keys(splits).map((member) => [member, new MemberEntries(`${entryPrefix(key)}${member}`)]));
  let lastBase: string | null = null;

  /** The draft's members as kept, or null; `fallback` holds them where drafts were kept before they had their own entry. */
  function read(fallback: StateTree | null): StateTree | null {
    try {
      replayJournal(storage(), key);
    } catch (error) {
      console.warn(`storePersistence: could not apply the unfinished change of "${key}":`, error);
    }
    const found = readKeptDraft(storage(), id);
    const reached = new Set<string>();
    if (found && found.members) {
      lastBase = found.base;
      for (const [member, read] of found.entries) {
        members.get(member)?.seed(read);
        for (const entry of read.keys()) reached.add(entry);
      }
    }
    try {
      removeUnreached(storage(), key, reached);
    } catch (error) {
      console.warn(`storePersistence: could not remove the stale parts of "${key}":`, error);
    }
    return found?.members ?? fallback;
  }

  /** Writes the draft of `state`; throws what storage throws, after which the draft is gone. */
  function write(state: StateTree): void {
    const written = storage().getItem(key);
    const whole = written !== lastBase;
    if (whole) for (const entries of members.values()) entries.forget();
    const change = emptyChange();
    const texts: string[] = [];
    const split: string[] = [];
    for (const member of drafted) {
      if (!(member in state)) continue;
      const value: unknown = toRaw(state[member]);
      if (value === undefined) continue;
      const how = splits[member];
      const entries = members.get(member);
      if (how && entries && isObject(value)) {
        entries.update(how.parts(value), change);
        split.push(member);
        continue;
      }
      entries?.clear(change);
      texts.push(`${JSON.stringify(member)}:${JSON.stringify(value)}`);
    }
    if (split.length > 0) texts.unshift(`${JSON.stringify(SPLIT_MEMBERS)}:${JSON.stringify(Object.fromEntries(split.map((member) => [member, splits[member].at])))}`);
    const base = `{${texts.join(',')}}`;
    if (base !== written) change.set.set(key, base);
    if (whole) {
      // Another page's tree may read any key: nothing is written over it but through the journal.
      for (const [entry, text] of change.add) change.set.set(entry, text);
      change.add.clear();
    }
    try {
      writeChange(storage(), key, change);
      lastBase = base;
      if (whole && written !== null) {
        // Another page's entries that this draft does not hold.
        const held = new Set<string>();
        for (const entries of members.values()) for (const entry of entries.keys()) held.add(entry);
        removeUnreached(storage(), key, held);
      }
    } catch (error) {
      drop();
      throw error;
    }
  }

  /** Removes the whole draft, which is older than the state in memory. */
  function drop(): void {
    lastBase = null;
    for (const entries of members.values()) entries.forget();
    try {
      storage().removeItem(journalKey(key));
      storage().removeItem(key);
      removeUnreached(storage(), key, new Set());
    } catch (removeError) {
      console.warn(`storePersistence: could not remove the older saved "${key}":`, removeError);
    }
  }

  return { read, write };
}

