import type { PiniaPlugin, PiniaPluginContext, StateTree, Store } from 'pinia';
import { toRaw, watch } from 'vue';
import { pageStorage } from './settingsStorage';
import { windows } from '../platform';
import { followPointers, pointerHeld, whenPointerReleased } from './pointerGesture';

/**
 * How a store declares that it persists itself: `persist: true` keeps its whole state,
 * `{ pick }` only the named members, `{ omit }` everything but the named members. A store
 * that keeps an open document's unsaved edits names that document with `document`, so the
 * author can be told when those edits cannot be kept, and lists the members that make the
 * document up with `draft`: they are kept apart from the rest, as the document's draft, and
 * written only when the named revision member moves (or one of them is replaced), once the
 * input has settled and no pointer is held down. Its editors must move the revision.
 */
export interface DocumentDraftOption {
  /** The members that make the document up; the large ones are never walked. */
  members: readonly string[];
  /** The member that moves on every change of the document; kept with the draft. */
  revision: string;
  /**
   * How the draft is kept in storage: `draftInStorage` (draftStorage.ts), which names the large
   * members that are kept as one entry per part, so that a change writes the parts it changed.
   * The store brings it, so that a page whose stores keep no draft never loads it.
   */
  kept: DraftKeeping;
}

/** A store's draft in storage, as the plugin reads it back at start and writes it after. */
export interface KeptDraftStorage {
  /** The draft's members as kept, or null; `fallback` holds them where drafts were kept before they had their own entry. */
  read(fallback: StateTree | null): StateTree | null;
  /** Writes the draft of `state`; throws what storage throws, after which the draft is gone. */
  write(state: StateTree): void;
}

/** The draft storage of the store `id`, whose draft is made of the members `drafted`. */
export type DraftKeeping = (storage: () => Storage, id: string, drafted: readonly string[]) => KeptDraftStorage;
type DocumentNamer = {
  document?: (state: StateTree) => string | null;
  draft?: DocumentDraftOption;
};
export type StorePersistOption = true | ({ pick: readonly string[] } & DocumentNamer) | ({ omit: readonly string[] } & DocumentNamer);

/** Told once per document when its kept edits could not be written and were dropped. */
export type DraftLostListener = (document: string) => void;

declare module 'pinia' {
  // eslint-disable-next-line @typescript-eslint/no-unused-vars
  export interface DefineStoreOptionsBase<S extends StateTree, Store> {
    /** Saves the store's state in local storage under its id shortly after it changes. */
    persist?: StorePersistOption;
  }
}

function draftMembers(option: StorePersistOption): readonly string[] {
  const draft = option === true ? undefined : option.draft;
  return draft ? [...draft.members, draft.revision] : [];
}

/** The members kept under the store's id: its list, without those of its draft. */
function cutState(state: StateTree, option: StorePersistOption): StateTree {
  const cut: StateTree = {};
  const drafted = draftMembers(option);
  for (const key of Object.keys(state)) {
    if (option !== true && 'pick' in option && !option.pick.includes(key)) continue;
    if (option !== true && 'omit' in option && option.omit.includes(key)) continue;
    if (drafted.includes(key)) continue;
    cut[key] = state[key];
  }
  return cut;
}

/** Where a store's draft is kept, beside the store's own entry. */
export const draftKey = (id: string) => `${id}.draft`;

/** The object a stored text holds; null when there is none or it is no object. */
export function readStoredObject(text: string | null, id: string): StateTree | null {
  if (text === null) return null;
  try {
    const saved: unknown = JSON.parse(text);
    return saved !== null && typeof saved === 'object' && !Array.isArray(saved) ? (saved as StateTree) : null;
  } catch {
    console.warn(`storePersistence: saved state of "${id}" is not JSON; starting from the initial state`);
    return null;
  }
}

const readSaved = (storage: Storage, id: string) => readStoredObject(storage.getItem(id), id);

/**
 * Calls `changed` with the member after a member kept under the store's id changed: each is
 * watched on its own, so a change of a member the store does not keep walks nothing, and the
 * draft's members are not watched here at all.
 */
function watchPersisted(store: Store, option: StorePersistOption, changed: (key: string) => void): readonly string[] {
  const state = () => store.$state as StateTree;
  const keys = Object.keys(cutState(state(), option));
  for (const key of keys) watch(() => state()[key], () => changed(key), { deep: true });
  return keys;
}

/**
 * Calls `changed` after the draft's revision moved or one of its members was replaced: its
 * members are read by identity, so an edit deep inside the document costs nothing here.
 */
function watchDraft(store: Store, draft: DocumentDraftOption, changed: () => void): void {
  const state = () => store.$state as StateTree;
  watch(() => [state()[draft.revision], ...draft.members.map((key) => state()[key])], changed);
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

/**
 * Holds `write` back until changes pause (or the longest delay has passed), and, when
 * `pointerFree`, until no pointer is held down, and a pause after its release. `schedule`
 * is called after each change; `write` must call the returned `done` first.
 */
function settling(write: () => void, pointerFree: boolean): { schedule(): void; done(): void } {
  let timer: ReturnType<typeof setTimeout> | undefined;
  let cancelRelease: (() => void) | null = null;
  let firstPending = 0;
  const settled = () => {
    timer = undefined;
    if (!pointerFree || !pointerHeld()) {
      write();
      return;
    }
    cancelRelease = whenPointerReleased(() => {
      cancelRelease = null;
      timer = setTimeout(settled, PERSIST_DELAY_MS);
    });
  };
  return {
    schedule() {
      const now = Date.now();
      if (!pendingWrites.has(write)) {
        pendingWrites.add(write);
        firstPending = now;
      }
      cancelRelease?.();
      cancelRelease = null;
      clearTimeout(timer);
      timer = setTimeout(settled, Math.max(0, Math.min(PERSIST_DELAY_MS, firstPending + PERSIST_MAX_DELAY_MS - now)));
    },
    done() {
      clearTimeout(timer);
      timer = undefined;
      cancelRelease?.();
      cancelRelease = null;
      pendingWrites.delete(write);
    },
  };
}

let flushOnLeaving = false;

function listenForLeaving(): void {
  // Outside a page (or where a test stands in for the window) there is nothing to listen to.
  if (flushOnLeaving || typeof window === 'undefined' || typeof window.addEventListener !== 'function' || typeof document === 'undefined') return;
  flushOnLeaving = true;
  followPointers();
  window.addEventListener('pagehide', flushStorePersistence);
  window.addEventListener('beforeunload', flushStorePersistence);
  // The desktop host destroys a window it is asked to close without either event above, so a
  // save made just before the close would otherwise leave the draft from before it.
  windows.onCloseRequested(() => {
    flushStorePersistence();
    return false;
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flushStorePersistence();
  });
}

/**
 * The one persistence mechanism of the editor's stores. On creation the saved object is cut by
 * the store's list and merged into the initial state; members the store no longer has are
 * dropped, so an old saved object cannot add state that no code reads. A draft comes back
 * first, its members replaced whole (from the store's own entry when it was kept there before
 * drafts had their own). The store's entry is put together from each member's JSON text, built
 * again only for the members that changed. A write that storage refuses (quota) is logged and
 * the store goes on in memory; the saved object it failed to replace is removed, since it is
 * older than the state in memory and would come back at the next start as if it were current.
 * A store holding a document tells `onDraftLost` once.
 */
export function createStorePersistence(storage: () => Storage = pageStorage, onDraftLost?: DraftLostListener): PiniaPlugin {
  return (context: PiniaPluginContext) => {
    const option = context.options.persist;
    if (!option) return;
    const { store } = context;
    const id = store.$id;
    const draft = option === true ? undefined : option.draft;
    const kept = draft ? draft.kept(storage, id, draftMembers(option)) : null;

    const saved = readSaved(storage(), id);
    if (kept) {
      const members = kept.read(saved);
      if (members) {
        const state = store.$state as StateTree;
        for (const key of draftMembers(option)) {
          if (key in members && key in state) state[key] = members[key];
        }
      }
    }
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
    // The entry that holds the document: its draft when it has one, else the store's own.
    const documentKey = draft ? draftKey(id) : id;
    const lost = (key: string, error: unknown): void => {
      console.warn(`storePersistence: could not save "${key}", keeping it in memory only:`, error);
      const document = key === documentKey ? nameDocument?.(store.$state) ?? null : null;
      if (document !== null && document !== lostDocument) {
        lostDocument = document;
        onDraftLost?.(document);
      }
    };
    const keep = (key: string, text: string): void => {
      try {
        storage().setItem(key, text);
        if (key === documentKey) lostDocument = null;
      } catch (error) {
        try {
          storage().removeItem(key);
        } catch (removeError) {
          console.warn(`storePersistence: could not remove the older saved "${key}":`, removeError);
        }
        lost(key, error);
      }
    };

    listenForLeaving();
    // Each kept member's JSON text as last written; a member that changed since is written again.
    const texts = new Map<string, string | undefined>();
    const changedMembers = new Set<string>();
    const entry = settling(() => {
      entry.done();
      const state = store.$state as StateTree;
      for (const key of changedMembers) texts.set(key, JSON.stringify(toRaw(state[key])));
      changedMembers.clear();
      const parts: string[] = [];
      for (const [key, text] of texts) if (text !== undefined) parts.push(`${JSON.stringify(key)}:${text}`);
      keep(id, `{${parts.join(',')}}`);
    }, false);
    const keys = watchPersisted(store, option, (key) => {
      changedMembers.add(key);
      entry.schedule();
    });
    for (const key of keys) {
      texts.set(key, undefined);
      changedMembers.add(key);
    }

    if (!draft || !kept) return;
    const draftWrite = settling(() => {
      draftWrite.done();
      try {
        kept.write(store.$state as StateTree);
        lostDocument = null;
      } catch (error) {
        lost(documentKey, error);
      }
    }, true);
    watchDraft(store, draft, () => draftWrite.schedule());
  };
}
