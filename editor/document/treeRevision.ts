// A number that changes whenever anything in a reactive document tree (a 2D or 3D scene, or a
// record without children) changes, without walking the
// whole tree for each change. Every node has its own stamp, computed from the node's own fields
// (walked deeply, children aside) and its children's stamps: an edit re-stamps the edited node
// and the nodes above it, each of which reads only its own fields and its children's stamps.

import { computed, reactive, toRaw, type ComputedRef } from 'vue';

let stamps = 0;

// The objects met in a walk of one node's own fields, emptied when the walk ends. One set
// serves the walks of a whole scene, which are never under way at once (a node's children are
// stamped after its own walk has ended), so a stamp of each node no longer makes a set of its
// own; a walk that a value read during another starts (a ref the reactive proxy unwraps to a
// computed that asks for a stamp) takes a set of its own.
const shared = new Set<object>();
let walking = false;

/** Reads every value below `value`, so that the running computed follows all of them. */
function touch(value: unknown, seen: Set<object>): void {
  if (typeof value !== 'object' || value === null || seen.has(value)) return;
  seen.add(value);
  if (Array.isArray(value)) {
    for (const item of value) touch(item, seen);
  } else {
    for (const key of Object.keys(value)) touch((value as Record<string, unknown>)[key], seen);
  }
}

/** Reads every field of `fields` (a reactive node) and every value below it, its children aside. */
function touchOwnFields(fields: Record<string, unknown>): void {
  const own = !walking;
  const seen = own ? shared : new Set<object>();
  walking = true;
  try {
    for (const key of Object.keys(fields)) {
      if (key !== 'children') touch(fields[key], seen);
    }
  } finally {
    if (own) {
      walking = false;
      shared.clear();
    }
  }
}

export interface TreeRevision {
  /**
   * The stamp of the subtree at `node`: new after any change inside it made through the
   * reactive proxy. The node may be given as the proxy or as its raw object, which a walk of
   * many nodes reads without the proxy's cost.
   */
  stampOf(node: object): number;
  /**
   * The stamp of the node's own fields, its children aside: new after a change of any of them
   * (walked deeply). A render that reads a node's fields from its raw object follows it here,
   * through one dependency instead of one for each field it reads.
   */
  ownStampOf(node: object): number;
}

// Keyed by the node object, so a node that left the tree takes its stamp with it. One map for
// every user: the store and the undo history ask for the same stamps, and a second map would
// recompute each edited node twice and hold a second computed for every node of the scene.
const nodeStamps = new WeakMap<object, ComputedRef<number>>();
const ownStamps = new WeakMap<object, ComputedRef<number>>();

/** The stamp that `map` keeps for `node`, made by `make` over the node's reactive fields when first asked. */
function stampIn(map: WeakMap<object, ComputedRef<number>>, node: object, make: (fields: Record<string, unknown>, raw: object) => () => number): number {
  const raw = toRaw(node);
  let stamp = map.get(raw);
  if (!stamp) {
    stamp = computed(make(reactive(raw) as unknown as Record<string, unknown>, raw));
    map.set(raw, stamp);
  }
  return stamp.value;
}

const ownFieldsStamp = (fields: Record<string, unknown>) => () => {
  touchOwnFields(fields);
  return ++stamps;
};

function ownStampOf(node: object): number {
  return stampIn(ownStamps, node, ownFieldsStamp);
}

export function treeRevision(): TreeRevision {
  const subtreeStamp = (fields: Record<string, unknown>, raw: object) => () => {
    ownStampOf(raw);
    // A tree being emptied or filled in place may lack its children for a moment.
    const children: unknown = fields.children;
    if (Array.isArray(children)) {
      for (const child of children) {
        if (typeof child === 'object' && child !== null) stampOf(child);
      }
    }
    return ++stamps;
  };

  function stampOf(node: object): number {
    return stampIn(nodeStamps, node, subtreeStamp);
  }

  return { stampOf, ownStampOf };
}
