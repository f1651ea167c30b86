import type { PiniaPlugin, PiniaPluginContext, StateTree } from 'pinia';
import { watch } from 'vue';
import { pageStorage } from './settingsStorage';

/**
 * How a store declares that it persists itself: `persist: true` keeps its whole state,
 * `{ pick }` only the named members, `{ omit }` everything but the named members. A store
 * that keeps an open document's unsaved edits names that document with `document`, so the
 * author can be told when those edits cannot be kept.
 */
type DocumentNamer = { document?: (state: StateTree) => string | null };
/**
 * A store whose document counts its own edits names the members that the count stands for
 * and the member holding it: those members are then never walked to notice a change.
 */
type RevisionFollower = { byRevision?: { members: readonly string[]; revision: string } };
type PersistExtras = DocumentNamer & RevisionFollower;
export type StorePersistOption = true | ({ pick: readonly string[] } & PersistExtras) | ({ omit: readonly string[] } & PersistExtras);

/** Told once per document when its kept edits could not be written and were dropped. */
export type DraftLostListener = (document: string) => void;

declare module 'pinia' {
  // eslint-disable-next-line @typescript-eslint/no-unused-vars
  export interface DefineStoreOptionsBase<S extends StateTree, Store> {
    /** Saves the store's state in local storage under its id shortly after it changes. */
    persist?: StorePersistOption;
  }
}

function cutState(state: StateTree, option: StorePersistOption): StateTree {
  const cut: StateTree = {};
  for (const key of Object.keys(state)) {
    if (option !== true && 'pick' in option && !option.pick.includes(key)) continue;
    if (option !== true && 'omit' in option && option.omit.includes(key)) continue;
    cut[key] = state[key];
  }
  return cut;
}

function readSaved(storage: Storage, id: string): StateTree | null {
  const text = storage.getItem(id);
  if (text === null) return null;
  try {
    const saved: unknown = JSON.parse(text);
    return saved !== null && typeof saved === 'object' && !Array.isArray(saved) ? (saved as StateTree) : null;
  } catch {
    console.warn(`storePersistence: saved state of "${id}" is not JSON; starting from the initial state`);
    return null;
  }
}

/**
 * How long a store waits after a change before it writes, so a burst of changes (a drag, typing,
 * an undo of many nodes) is serialised once rather than once per change; and the longest a write
 * waits while changes keep coming.
 */
export const PERSIST_DELAY_MS = 250;
export const PERSIST_MAX_DELAY_MS = 2000;

const pendingWrites = new Set<() => void>();

/** Writes every store's pending change now; the page does it itself when it is hidden or left. */
export function flushStorePersistence(): void {
  for (const write of [...pendingWrites]) write();
}

let flushOnLeaving = false;

function listenForLeaving(): void {
  // Outside a page (or where a test stands in for the window) there is nothing to listen to.
  if (flushOnLeaving || typeof window === 'undefined' || typeof window.addEventListener !== 'function' || typeof document === 'undefined') return;
  flushOnLeaving = true;
  window.addEventListener('pagehide', flushStorePersistence);
  window.addEventListener('beforeunload', flushStorePersistence);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flushStorePersistence();
  });
}

/**
 * The one persistence mechanism of the editor's stores. On creation the saved object is cut by
 * the store's list and merged into the initial state; members the store no longer has are
 * dropped, so an old saved object cannot add state that no code reads. A write that storage
 * refuses (quota) is logged and the store goes on in memory; the saved object it failed to
 * replace is removed, since it is older than the state in memory and would come back at the
 * next start as if it were current. A store holding a document tells `onDraftLost` once.
 */
export function createStorePersistence(storage: () => Storage = pageStorage, onDraftLost?: DraftLostListener): PiniaPlugin {
  return (context: PiniaPluginContext) => {
    const option = context.options.persist;
    if (!option) return;
    const { store } = context;
    const id = store.$id;

    const saved = readSaved(storage(), id);
    if (saved) {
      const known = cutState(saved, option);
      for (const key of Object.keys(known)) {
        if (!(key in store.$state)) delete known[key];
      }
      store.$patch(known);
    }

    const nameDocument = option === true ? undefined : option.document;
    // The document last reported lost: told once, told again only after a write succeeded.
    let lostDocument: string | null = null;
    listenForLeaving();
    let timer: ReturnType<typeof setTimeout> | undefined;
    let firstPending = 0;
    const write = () => {
      clearTimeout(timer);
      timer = undefined;
      pendingWrites.delete(write);
      const state = store.$state;
      try {
        storage().setItem(id, JSON.stringify(cutState(state, option)));
        lostDocument = null;
      } catch (error) {
        console.warn(`storePersistence: could not save "${id}", keeping it in memory only:`, error);
        try {
          storage().removeItem(id);
        } catch (removeError) {
          console.warn(`storePersistence: could not remove the older saved "${id}":`, removeError);
        }
        const document = nameDocument?.(state) ?? null;
        if (document !== null && document !== lostDocument) {
          lostDocument = document;
          onDraftLost?.(document);
        }
      }
    };
    const schedule = () => {
      const now = Date.now();
      if (!pendingWrites.has(write)) {
        pendingWrites.add(write);
        firstPending = now;
      }
      clearTimeout(timer);
      timer = setTimeout(write, Math.max(0, Math.min(PERSIST_DELAY_MS, firstPending + PERSIST_MAX_DELAY_MS - now)));
    };
    const followed = option === true ? undefined : option.byRevision;
    if (followed) {
      const state = () => context.pinia.state.value[id] as StateTree;
      const walked = () => Object.keys(state()).filter((key) => key !== followed.revision && !followed.members.includes(key));
      watch(() => state()[followed.revision], schedule);
      watch(() => walked().map((key) => state()[key]), schedule, { deep: true });
    } else {
      store.$subscribe(schedule, { detached: true });
    }
  };
}
