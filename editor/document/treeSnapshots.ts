// Undo snapshots of a document tree that cost what changed, not the tree. A snapshot is a tree
// of node records, each holding its node's own members as JSON text and its children's records
// (the children being the list under one member: a scene node's `children`, a chapter's
// `nodes`). Records are remembered per node object together with the node's stamp, so a subtree
// that did not change since the last snapshot hands back the very record it had: a snapshot
// after one edit builds the records from the root down to that edit, and every snapshot shares
// the rest with the ones before it. Records are text and never change once built, so no later
// edit of the live document can reach into an older snapshot.
import { effectScope, ReactiveEffect, toRaw } from 'vue';
import { reconciled, restoreInPlace, writerFor, type Writer } from './restoreInPlace';
import type { SnapshotCodec } from './useUndoHistory';
import { treeRevision } from './treeRevision';

type Rec = Record<string, unknown>;
type Id = string | number;

export interface NodeRecord {
  /** The node's `id` when it is a string or a number, which is how a list follows it. */
  readonly id: Id | undefined;
  /** The members before the child list, as `"key":value` texts joined by commas (all of them when `children` is null). */
  readonly before: string;
  /** The members after the child list. */
  readonly after: string;
  /** The children's records; null when the node's child list is not a list of nodes, and then it is a member like any other. */
  readonly children: readonly NodeRecord[] | null;
}

export interface TreeSnapshots extends SnapshotCodec<NodeRecord> {
  /** The JSON text of the subtree that `record` was taken from. */
  text(record: NodeRecord): string;
}

const isObject = (value: unknown): value is Rec => typeof value === 'object' && value !== null && !Array.isArray(value);

function idOf(node: Rec): Id | undefined {
  const id = node.id;
  return typeof id === 'string' || typeof id === 'number' ? id : undefined;
}

/** The members of an object's JSON text, without its braces. */
const membersText = (value: object) => JSON.stringify(value).slice(1, -1);

function sameRecord(a: NodeRecord, b: NodeRecord): boolean {
  if (a === b) return true;
  if (a.before !== b.before || a.after !== b.after) return false;
  if (a.children === null || b.children === null) return a.children === b.children;
  const theirs = b.children;
  return a.children.length === theirs.length && a.children.every((child, index) => sameRecord(child, theirs[index]));
}

/** True when `fresh` holds what `known` does, its children being the very same records. */
function sameShallow(known: NodeRecord, fresh: NodeRecord): boolean {
  if (known.before !== fresh.before || known.after !== fresh.after) return false;
  if (known.children === null || fresh.children === null) return known.children === fresh.children;
  const theirs = fresh.children;
  return known.children.length === theirs.length && known.children.every((child, index) => child === theirs[index]);
}

/** A live node (raw) with the record it has now. */
interface Live { raw: Rec; record: NodeRecord }

/** The ids that occur exactly once among `records`. */
function uniqueIds(records: readonly NodeRecord[]): Set<Id> {
  const seen = new Set<Id>();
  const twice = new Set<Id>();
  for (const { id } of records) {
    if (id === undefined) continue;
    if (seen.has(id)) twice.add(id);
    seen.add(id);
  }
  for (const id of twice) seen.delete(id);
  return seen;
}

const sameIds = (a: readonly NodeRecord[], b: readonly NodeRecord[]) => a.length === b.length && a.every((record, index) => record.id === b[index].id);

interface Memo { stamp: number | null; record: NodeRecord }

interface Memory {
  records: WeakMap<object, Memo>;
  /** Per root taken, the effect its walk runs in (see `walkOf`). */
  walks: WeakMap<object, ReactiveEffect<NodeRecord>>;
}

// One memory of records per child member, shared by every codec over that kind of tree: the
// undo history and the kept draft then build an edited node's record once and hold one record
// per node. Records are keyed by the node object, so a node that left the tree takes its own.
const memories = new Map<string, Memory>();

function memoryOf(member: string): Memory {
  let memory = memories.get(member);
  if (!memory) {
    memory = { records: new WeakMap(), walks: new WeakMap() };
    memories.set(member, memory);
  }
  return memory;
}

/**
 * The snapshot codec of a document whose nodes hold their children under `member`. Its target
 * is the reactive root; a change made to the tree other than through its reactive proxy would
 * go unseen.
 */
export function treeSnapshots(member: string): TreeSnapshots {
  const { stampOf } = treeRevision();
  const { records: known, walks } = memoryOf(member);

  // The members on each side of the child list are copied into an object each and written at
  // once, which keeps their order and writes each as JSON.stringify does inside the node. The
  // copies have no prototype, so that a member named "__proto__" stays a member.
  function recordFrom(raw: Rec, children: readonly NodeRecord[] | null): NodeRecord {
    if (children === null) return { id: idOf(raw), before: membersText(raw), after: '', children };
    const before: Rec = Object.create(null) as Rec;
    const after: Rec = Object.create(null) as Rec;
    let side = before;
    for (const key of Object.keys(raw)) {
      if (key === member) side = after;
      else side[key] = raw[key];
    }
    return { id: idOf(raw), before: membersText(before), after: membersText(after), children };
  }

  function joined(record: NodeRecord, children: string | null): string {
    const parts = [record.before, children === null ? '' : `${JSON.stringify(member)}:${children}`, record.after].filter((part) => part !== '');
    return `{${parts.join(',')}}`;
  }

  function text(record: NodeRecord): string {
    return joined(record, record.children === null ? null : `[${record.children.map(text).join(',')}]`);
  }

  /**
   * A node's stamp covers its own members deeply and its `children` through their stamps, so
   * it stands for the node's whole record when the child list is `children`, or when the node
   * has neither list. A node holding its children under another member (a chapter's `nodes`)
   * would be walked in full by its stamp: its record is built again from its children's.
   */
  const stampCovers = (raw: Rec) => member === 'children' || (!Object.hasOwn(raw, member) && !Object.hasOwn(raw, 'children'));

  // Walks the raw objects: the stamps follow the nodes' proxies all the same, and long lists
  // of children are read several times faster without them.
  function recordOf(raw: Rec): NodeRecord {
    const stamp = stampCovers(raw) ? stampOf(raw) : null;
    const memo = known.get(raw);
    if (memo !== undefined && stamp !== null && memo.stamp === stamp) return memo.record;
    const list = raw[member];
    const children = Array.isArray(list) && list.every(isObject) ? list.map(recordOf) : null;
    const fresh = recordFrom(raw, children);
    // A node rebuilt without a stamp hands back its last record when nothing in it changed.
    const record = memo !== undefined && stamp === null && sameShallow(memo.record, fresh) ? memo.record : fresh;
    known.set(raw, { stamp, record });
    return record;
  }

  /**
   * The record of the tree at `raw`, walked inside an effect of its own. A stamp read by no
   * effect checks everything it read again after any change anywhere, so a walk of thousands
   * of stamps would cost as much as the text of the whole tree; a stamp the effect follows
   * knows whether it changed and answers at once when it did not. The effect only follows:
   * a change schedules nothing, and the next walk takes it up. It belongs to no component,
   * so that closing the window that took a snapshot first does not stop it.
   */
  function walkOf(raw: Rec): NodeRecord {
    let walk = walks.get(raw);
    if (!walk) {
      walk = effectScope(true).run(() => new ReactiveEffect(() => recordOf(raw)))!;
      walk.scheduler = () => {};
      walks.set(raw, walk);
    }
    return walk.run();
  }

  /**
   * The value to reconcile `live` towards so that it serialises as `target`: fresh objects
   * parsed from the records, except that a child whose subtree is as the target wants it is
   * the live child itself. Reconciling meets that child at its own place (it is matched by an
   * id that occurs once on both sides) and stops there, so an unchanged subtree costs one look.
   */
  function incoming(target: NodeRecord, live: Live | null): unknown {
    if (live !== null && sameRecord(live.record, target)) return live.raw;
    const liveChildren = live?.record.children;
    if (live === null || target.children === null || liveChildren == null) return JSON.parse(text(target)) as unknown;
    const rawChildren = live.raw[member] as Rec[];
    const liveIds = uniqueIds(liveChildren);
    const byId = new Map<Id, Live>();
    liveChildren.forEach((record, index) => {
      if (record.id !== undefined && liveIds.has(record.id)) byId.set(record.id, { raw: rawChildren[index], record });
    });
    const targetIds = uniqueIds(target.children);
    const node = JSON.parse(joined(target, '0')) as Rec;
    node[member] = target.children.map((child) => {
      const match = child.id !== undefined && targetIds.has(child.id) ? byId.get(child.id) : undefined;
      return match ? incoming(child, match) : JSON.parse(text(child)) as unknown;
    });
    return node;
  }

  /**
   * Brings the live node `raw` (whose record is `live`) to `target` and gives back the value
   * its parent is to hold in its place; `top` is the target of the restore when `raw` is its
   * root, which keeps members the snapshot lacks. While a node keeps its list of child ids,
   * only its own members are reconciled, and then only the children whose records differ:
   * an undo of one edit walks the way down to it and touches nothing beside it.
   */
  function settle(raw: Rec, live: NodeRecord, target: NodeRecord, write: Writer, top: object | null): unknown {
    const place = (value: unknown): unknown => {
      if (top === null) return reconciled(raw, value, write);
      restoreInPlace(top, value as Rec);
      return raw;
    };
    const liveChildren = live.children;
    const targetChildren = target.children;
    if (liveChildren === null || targetChildren === null || !sameIds(liveChildren, targetChildren)) {
      return place(incoming(target, { raw, record: live }));
    }
    const list = raw[member] as Rec[];
    let held: unknown = raw;
    if (live.before !== target.before || live.after !== target.after) {
      // The list itself stands in for the children, so that reconciling the members passes it by.
      const own = JSON.parse(joined(target, '0')) as Rec;
      own[member] = list;
      held = place(own);
    }
    targetChildren.forEach((child, index) => {
      const was = liveChildren[index];
      if (was === child || sameRecord(was, child)) return;
      const value = settle(list[index], was, child, write, null);
      if (value !== list[index]) write(list as unknown[])[index] = value;
    });
    return held;
  }

  return {
    take: (target) => walkOf(toRaw(target) as Rec),
    equal: sameRecord,
    restore(target, snapshot) {
      const raw = toRaw(target) as Rec;
      const live = walkOf(raw);
      if (!sameRecord(live, snapshot)) settle(raw, live, snapshot, writerFor(target), target);
    },
    text,
  };
}
