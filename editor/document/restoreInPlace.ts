// Brings a live document back to a parsed snapshot of itself by changing only what differs.
// Replacing whole subtrees would hand every view of the document new objects, so a scene of
// thousands of nodes would redraw them all for an undo that moved one. Here an unchanged
// subtree keeps its objects, records in a list are followed by their `id` when they move,
// and a value is written only where it differs. The result serialises exactly as the
// snapshot does.
import { isReactive, reactive, toRaw } from 'vue';

type Rec = Record<string, unknown>;

function isRecord(value: unknown): value is Rec {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return false;
  const prototype = Object.getPrototypeOf(value) as unknown;
  return prototype === Object.prototype || prototype === null;
}

type Id = string | number;
const idOf = (value: unknown): Id | undefined => {
  if (!isRecord(value)) return undefined;
  const id = value.id;
  return typeof id === 'string' || typeof id === 'number' ? id : undefined;
};

/**
 * True when changing `current` member by member leaves its keys in the snapshot's order:
 * kept keys stay where they are and new ones are appended, so any other order (a key
 * removed and put back later) would serialise differently from the snapshot.
 */
function keepsKeyOrder(current: Rec, incoming: Rec): boolean {
  // Writing "__proto__" would set the prototype, not the member the snapshot holds.
  if (Object.hasOwn(incoming, '__proto__')) return false;
  const wanted = Object.keys(incoming);
  let at = 0;
  for (const key of Object.keys(current)) {
    if (!Object.hasOwn(incoming, key)) continue;
    if (wanted[at] !== key) return false;
    at += 1;
  }
  for (; at < wanted.length; at += 1) if (Object.hasOwn(current, wanted[at])) return false;
  return true;
}

// Comparing runs on the raw objects, which is many times cheaper than through the reactive
// proxies; only a write goes through the proxy, so that what reads the value hears of it.
export type Writer = <T extends object>(raw: T) => T;

/** Writes through `target`'s reactive proxy when it has one. */
export function writerFor(target: object): Writer {
  return isReactive(target) ? (raw) => reactive(raw) as typeof raw : (raw) => raw;
}

function reconcileRecord(current: Rec, incoming: Rec, write: Writer): void {
  for (const key of Object.keys(current)) if (!Object.hasOwn(incoming, key)) delete write(current)[key];
  assignMembers(current, incoming, write);
}

function assignMembers(current: Rec, incoming: Rec, write: Writer): void {
  for (const key of Object.keys(incoming)) {
    const had = Object.hasOwn(current, key);
    const value = had ? current[key] : undefined;
    const next = had ? reconciled(value, incoming[key], write) : incoming[key];
    if (!had || next !== value) write(current)[key] = next;
  }
}

function reconcileArray(current: unknown[], incoming: unknown[], write: Writer): void {
  const byId = new Map<Id, unknown>();
  for (const item of current) {
    const id = idOf(item);
    if (id !== undefined && !byId.has(id)) byId.set(id, item);
  }
  // A live member is reused once only, so two snapshot members never share one object.
  const used = new Set<unknown>();
  const next = incoming.map((item, index) => {
    const id = idOf(item);
    const candidate = id !== undefined ? byId.get(id) : current[index];
    if (candidate === undefined || (id === undefined && idOf(candidate) !== undefined)) return item;
    if (typeof candidate === 'object' && candidate !== null) {
      if (used.has(candidate)) return item;
      used.add(candidate);
    }
    return reconciled(candidate, item, write);
  });
  next.forEach((item, index) => {
    if (index >= current.length || current[index] !== item) write(current)[index] = item;
  });
  if (current.length > next.length) write(current).length = next.length;
}

/** The value to hold in place of `current`: `current` itself, brought up to date, or `incoming`. */
export function reconciled(current: unknown, incoming: unknown, write: Writer): unknown {
  if (current === incoming) return current;
  if (Array.isArray(current) && Array.isArray(incoming)) {
    reconcileArray(current, incoming, write);
    return current;
  }
  if (isRecord(current) && isRecord(incoming) && keepsKeyOrder(current, incoming)) {
    reconcileRecord(current, incoming, write);
    return current;
  }
  return incoming;
}

/**
 * Makes `target` equal to `snapshot` (a value parsed from the target's own JSON). Top-level
 * keys that the snapshot lacks are left as they are; below the top, the target ends up
 * holding exactly the snapshot's members. The snapshot may hold some of the target's own
 * objects at the places they hold now: those are kept as they stand, without a look inside.
 */
export function restoreInPlace(target: object, snapshot: Rec): void {
  assignMembers(toRaw(target) as Rec, snapshot, writerFor(target));
}
