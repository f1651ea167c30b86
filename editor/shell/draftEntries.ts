// A large member of a kept draft (a document's tree) kept as one local-storage entry per part
// beside the draft's small base entry, so that one edit writes the entries of the parts it
// changed and the base, not the whole tree. Each entry holds its part's own JSON text and the
// names of the parts below it; a part's entry key is its parent's key and its name, so a
// tree is read back by following the names down from the member's own entry.
//
// A change adds the entries of new parts first, which no kept tree reads yet. When it then
// writes over more than one entry the kept tree reads (the base among them), those are written
// first as one journal entry holding them and the removals, then applied, then the journal
// removed: a page killed between two writes leaves either the journal, which the next start
// applies again, or the entries as they were, never half of a change. A removed part takes its
// entries with it, and entries no tree reaches (left by a page killed before it removed them,
// or before the base that reads them was written) are removed at the next start.

/** One part of a member kept as entries: its own JSON text and the parts below it. */
export interface DraftPart {
  /** What its parent knows it by; its entry is named by it when no sibling has the same. */
  readonly id: string | number | undefined;
  /**
   * The part's JSON text: an object whose member named by the split's `at` holds a stand-in
   * (any JSON value) when `parts` is a list, or the part's whole value when it is null.
   */
  readonly text: string;
  readonly parts: readonly DraftPart[] | null;
}

/** How a member is kept as entries. */
export interface DraftSplit {
  /**
   * The member's parts; a part that did not change since the last call is the very part object
   * handed back then, which is what lets a write pass an unchanged subtree by.
   */
  parts(value: object): DraftPart;
  /** The member of a part's object that holds the values of the parts below it. */
  at: string;
}

/**
 * A node record as a tree's undo snapshots hold it: the node's members before and after the
 * member that holds its children (as `"key":value` texts joined by commas), and the children's
 * records; `children` null when that member is not a list of nodes and `before` holds them all.
 */
export interface SplitRecord {
  readonly id: string | number | undefined;
  readonly before: string;
  readonly after: string;
  readonly children: readonly SplitRecord[] | null;
}

/**
 * The parts of a tree given as its node records, its children under `at`. An unchanged record
 * gives its very part again, so a tree whose records are remembered per node is split at the
 * cost of what changed.
 */
export function recordParts(at: string): (record: SplitRecord) => DraftPart {
  const known = new WeakMap<SplitRecord, DraftPart>();
  const stand = `${JSON.stringify(at)}:0`;
  const partOf = (record: SplitRecord): DraftPart => {
    let part = known.get(record);
    if (part === undefined) {
      // The children stand in as one number at their place among the node's members.
      const members = record.children === null ? [record.before] : [record.before, stand, record.after];
      const text = `{${members.filter((member) => member !== '').join(',')}}`;
      part = { id: record.id, text, parts: record.children === null ? null : record.children.map(partOf) };
      known.set(record, part);
    }
    return part;
  };
  return partOf;
}

/** Where the parts of a draft's members are kept: under the draft's key and a slash. */
export const entryPrefix = (draftKey: string) => `${draftKey}/`;
/** Where a change of a draft's entries waits until it is applied whole. */
export const journalKey = (draftKey: string) => `${draftKey}.journal`;

/**
 * What one write changes: the entries it adds (under keys no kept tree uses, so writing them
 * first leaves that tree as it was), those it sets over entries the kept tree reads, and those
 * it removes, each in the order they were met.
 */
export interface EntryChange {
  readonly add: Map<string, string>;
  readonly set: Map<string, string>;
  readonly remove: Set<string>;
}

export const emptyChange = (): EntryChange => ({ add: new Map(), set: new Map(), remove: new Set() });

interface Written {
  /** The part the entry was written from; null for one read back at start. */
  part: DraftPart | null;
  /** The entry's text when it was read back; one written from a part is that part's text and names. */
  text: string | null;
  names: readonly string[] | null;
  /** The parts below it when it was written from a part. */
  parts: readonly DraftPart[] | null;
}

// A part's id as a name, escaped so that it never holds a slash or a "#"; remembered per part,
// since a long list of children is named again whenever one of them changes.
const escapedIds = new WeakMap<DraftPart, string | null>();

function escapedId(part: DraftPart): string | null {
  let name = escapedIds.get(part);
  if (name === undefined) {
    name = part.id === undefined ? null : encodeURIComponent(String(part.id));
    escapedIds.set(part, name);
  }
  return name;
}

/** The names of a list of parts: a part's escaped id when no sibling's is the same, else "#" and its place. */
function partNames(parts: readonly DraftPart[]): string[] {
  const named = parts.map(escapedId);
  const seen = new Map<string, number>();
  for (const name of named) if (name !== null) seen.set(name, (seen.get(name) ?? 0) + 1);
  return named.map((name, index) => (name !== null && seen.get(name) === 1 ? name : `#${index}`));
}

const entryText = (names: readonly string[] | null, text: string) =>
  names === null ? `{"value":${text}}` : `{"parts":${JSON.stringify(names)},"value":${text}}`;

/**
 * The entries of one member as they were last written, and what a new value of it changes.
 * After a write that storage refused, `forget` starts it over: the next change writes all.
 */
export class MemberEntries {
  private written = new Map<string, Written>();

  constructor(readonly key: string) {}

  /** Adds to `change` what keeping `root` as the member changes, and takes it as written. */
  update(root: DraftPart, change: EntryChange): void {
    this.visit(this.key, root, change);
  }

  /** Adds the removal of every entry of the member to `change`. */
  clear(change: EntryChange): void {
    this.drop(this.key, change);
  }

  /** Takes what was read back at start as written, so the first write sets only what differs. */
  seed(read: ReadonlyMap<string, { text: string; names: readonly string[] | null }>): void {
    for (const [key, entry] of read) this.written.set(key, { part: null, parts: null, ...entry });
  }

  /** The entries written (or read back) of the member. */
  keys(): IterableIterator<string> {
    return this.written.keys();
  }

  forget(): void {
    this.written.clear();
  }

  private visit(key: string, part: DraftPart, change: EntryChange): void {
    const was = this.written.get(key);
    if (was?.part === part) return;
    const names = this.namesOf(part, was);
    // The same names and the same own text: the entry reads as it did (the usual case of a
    // node above an edit, whose long list of children is then neither joined nor compared).
    const same = was?.part != null && names === was.names && part.text === was.part.text;
    if (!same) {
      const text = entryText(names, part.text);
      const wasText = was === undefined ? null : was.part === null ? was.text : entryText(was.names, was.part.text);
      if (wasText !== text) (was === undefined ? change.add : change.set).set(key, text);
    }
    // Its text is not held: the part holds it already, and a large tree would hold it twice.
    this.written.set(key, { part, text: null, names, parts: part.parts });
    if (part.parts !== null && names !== null) {
      part.parts.forEach((child, index) => {
        // A child still in its place under its name was written from this very part: passed by.
        if (was?.parts?.[index] === child && was.names?.[index] === names[index]) return;
        this.visit(`${key}/${names[index]}`, child, change);
      });
    }
    if (was?.names && names !== was.names) {
      const kept = new Set(names);
      for (const name of was.names) if (!kept.has(name)) this.drop(`${key}/${name}`, change);
    }
  }

  /**
   * The names of a part's parts: those it was written with when every part is the very one
   * written then or has the id that named it (which leaves every name as it was), else named again.
   */
  private namesOf(part: DraftPart, was: Written | undefined): readonly string[] | null {
    const list = part.parts;
    if (list === null) return null;
    const before = was?.parts;
    const named = was?.names;
    if (before && named && before.length === list.length && list.every((child, index) => child === before[index] || escapedId(child) === named[index])) {
      return named;
    }
    return partNames(list);
  }

  private drop(key: string, change: EntryChange): void {
    const was = this.written.get(key);
    if (!was) return;
    this.written.delete(key);
    change.remove.add(key);
    for (const name of was.names ?? []) this.drop(`${key}/${name}`, change);
  }
}

/** Storage as the entries need it; the key listing is optional (a stand-in may lack it). */
type EntryStorage = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'> & Partial<Pick<Storage, 'key' | 'length'>>;

function applyChange(storage: EntryStorage, change: EntryChange): void {
  for (const [key, text] of change.set) storage.setItem(key, text);
  for (const key of change.remove) storage.removeItem(key);
}

/**
 * Writes a change so that a page killed at any moment leaves the kept tree as it was or as the
 * change makes it: the added entries first (only entries nothing reads yet, if killed there),
 * then what the kept tree reads, at once when that is one entry, else through the journal;
 * the removals last. Throws what storage throws.
 */
export function writeChange(storage: EntryStorage, draftKey: string, change: EntryChange): void {
  for (const [key, text] of change.add) storage.setItem(key, text);
  if (change.set.size <= 1) {
    applyChange(storage, change);
    return;
  }
  const sets = [...change.set].map(([key, text]) => `${JSON.stringify(key)}:${text}`).join(',');
  storage.setItem(journalKey(draftKey), `{"set":{${sets}},"remove":${JSON.stringify([...change.remove])}}`);
  applyChange(storage, change);
  storage.removeItem(journalKey(draftKey));
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);

/** Applies a journal left by a page killed in the middle of a change, and removes it. */
export function replayJournal(storage: EntryStorage, draftKey: string): void {
  const text = storage.getItem(journalKey(draftKey));
  if (text === null) return;
  let journal: unknown;
  try {
    journal = JSON.parse(text);
  } catch {
    journal = null;
  }
  // A journal is written in one piece, so one that does not read was not written by a change.
  if (isObject(journal) && isObject(journal.set) && Array.isArray(journal.remove)) {
    const change = emptyChange();
    for (const [key, value] of Object.entries(journal.set)) change.set.set(key, JSON.stringify(value));
    for (const key of journal.remove) if (typeof key === 'string') change.remove.add(key);
    applyChange(storage, change);
  }
  storage.removeItem(journalKey(draftKey));
}

/** A member read back from its entries, with the entries it was read from. */
export interface ReadMember {
  value: unknown;
  entries: Map<string, { text: string; names: readonly string[] | null }>;
}

/**
 * Reads a member back from its entries, the parts below each part put into its member `at`;
 * null when one of them is missing or does not read.
 */
export function readMember(storage: EntryStorage, key: string, at: string): ReadMember | null {
  const entries: ReadMember['entries'] = new Map();
  const read = (entryKey: string): { value: unknown } | null => {
    const text = storage.getItem(entryKey);
    if (text === null) return null;
    let entry: unknown;
    try {
      entry = JSON.parse(text);
    } catch {
      return null;
    }
    if (!isObject(entry) || !('value' in entry)) return null;
    const names = entry.parts;
    if (names === undefined) {
      entries.set(entryKey, { text, names: null });
      return { value: entry.value };
    }
    if (!Array.isArray(names) || !names.every((name) => typeof name === 'string') || !isObject(entry.value)) return null;
    entries.set(entryKey, { text, names });
    const values: unknown[] = [];
    for (const name of names) {
      const part = read(`${entryKey}/${name}`);
      if (part === null) return null;
      values.push(part.value);
    }
    entry.value[at] = values;
    return { value: entry.value };
  };
  const root = read(key);
  return root === null ? null : { value: root.value, entries };
}

/** Removes every entry under the draft's prefix that `reached` does not hold. */
export function removeUnreached(storage: EntryStorage, draftKey: string, reached: ReadonlySet<string>): void {
  if (typeof storage.key !== 'function' || typeof storage.length !== 'number') return;
  const prefix = entryPrefix(draftKey);
  const stale: string[] = [];
  for (let index = 0; index < storage.length; index++) {
    const key = storage.key(index);
    if (key !== null && key.startsWith(prefix) && !reached.has(key)) stale.push(key);
  }
  for (const key of stale) storage.removeItem(key);
}
