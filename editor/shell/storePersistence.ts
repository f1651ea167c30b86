import type { PiniaPlugin, PiniaPluginContext, StateTree, Store } from 'pinia';
import { toRaw, watch } from 'vue';
import { pageStorage } from './settingsStorage';
import { windows } from '../platform';

/**
 * How a store declares that it persists itself: `persist: true` keeps its whole state,
 * `{ pick }` only the named members, `{ omit }` everything but the named members. A store
 * that keeps an open document's unsaved edits names that document with `document`, so the
 * author can be told when those edits cannot be kept, and lists the members that make the
 * document up with `draft`: they are kept apart from the rest, as the document's draft, and
 * written only when the named revision member moves (or one of them is replaced), in a
 * moment the page is idle, never while it handles an input. Its editors must move the revision.
 */
export interface DocumentDraftOption {
  /** The members that make the document up; the large ones are never walked. */
  members: readonly string[];
  /** The member that moves on every change of the document; kept with the draft. */
  revision: string;
  /**
   * Writes a member's JSON text its own way, for a large one whose text can be put together
   * from the parts that did not change since the last write instead of walking all of it.
   */
  text?: Readonly<Record<string, (value: unknown) => string>>;
}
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

/** The JSON text of the draft's members, each written by its own text function where it has one. */
function draftText(state: StateTree, option: StorePersistOption, draft: DocumentDraftOption): string {
  const parts: string[] = [];
  for (const key of draftMembers(option)) {
    if (!(key in state)) continue;
    const value: unknown = toRaw(state[key]);
    if (value === undefined) continue;
    const text = draft.text?.[key];
    parts.push(`${JSON.stringify(key)}:${text ? text(value) : JSON.stringify(value)}`);
  }
  return `{${parts.join(',')}}`;
}

/** Where a store's draft is kept, beside the store's own entry. */
export const draftKey = (id: string) => `${id}.draft`;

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
 * Calls `changed` after the persisted state changed. Without a draft that is Pinia's own
 * subscription, a deep watch of the whole state; with one, each member kept under the
 * store's id is watched on its own, and the draft's members are not watched here at all.
 */
function watchPersisted(store: Store, option: StorePersistOption, changed: () => void): void {
  if (draftMembers(option).length === 0) {
    store.$subscribe(changed, { detached: true });
    return;
  }
  const state = () => store.$state as StateTree;
  for (const key of Object.keys(cutState(state(), option))) watch(() => state()[key], changed, { deep: true });
}

/**
 * Calls `changed` after the draft's revision moved or one of its members was replaced: its
 * members are read by identity, so an edit deep inside the document costs nothing here.
 */
function watchDraft(store: Store, draft: DocumentDraftOption, changed: () => void): void {
  const state = () => store.$state as StateTree;
  watch(() => [state()[draft.revision], ...draft.members.map((key) => state()[key])], changed);
}

/** Runs `write` when the page is next idle, or after `timeout` at the latest; returns its cancel. */
function whenIdle(write: () => void, timeout: number): () => void {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(write, { timeout });
    return () => cancelIdleCallback(handle);
  }
  const handle = setTimeout(write, PERSIST_DELAY_MS);
  return () => clearTimeout(handle);
}

/**
 * How long a store waits after a change before it writes, so a burst of changes (a drag, typing,
 * an undo of many nodes) is serialised once rather than once per change; and the longest a write
 * waits while changes keep coming.
 */
export const PERSIST_DELAY_MS = 250;
export const PERSIST_MAX_DELAY_MS = 2000;
/** The longest a draft waits for an idle moment while the author keeps working. */
export const DRAFT_IDLE_TIMEOUT_MS = 2000;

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
 * drafts had their own). A write that storage refuses (quota) is logged and the store goes on
 * in memory; the saved object it failed to replace is removed, since it is older than the
 * state in memory and would come back at the next start as if it were current. A store
 * holding a document tells `onDraftLost` once.
 */
export function createStorePersistence(storage: () => Storage = pageStorage, onDraftLost?: DraftLostListener): PiniaPlugin {
  return (context: PiniaPluginContext) => {
    const option = context.options.persist;
    if (!option) return;
    const { store } = context;
    const id = store.$id;
    const draft = option === true ? undefined : option.draft;

    const saved = readSaved(storage(), id);
    if (draft) {
      const kept = readSaved(storage(), draftKey(id)) ?? saved;
      if (kept) {
        const state = store.$state as StateTree;
        for (const key of draftMembers(option)) {
          if (key in kept && key in state) state[key] = kept[key];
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
    const keep = (key: string, text: string): void => {
      try {
        storage().setItem(key, text);
        if (key === documentKey) lostDocument = null;
      } catch (error) {
        console.warn(`storePersistence: could not save "${key}", keeping it in memory only:`, error);
        try {
          storage().removeItem(key);
        } catch (removeError) {
          console.warn(`storePersistence: could not remove the older saved "${key}":`, removeError);
        }
        const document = key === documentKey ? nameDocument?.(store.$state) ?? null : null;
        if (document !== null && document !== lostDocument) {
          lostDocument = document;
          onDraftLost?.(document);
        }
      }
    };

    listenForLeaving();
    let timer: ReturnType<typeof setTimeout> | undefined;
    let firstPending = 0;
    const write = () => {
      clearTimeout(timer);
      timer = undefined;
      pendingWrites.delete(write);
      // Serialised from the plain records: the same text, without a trap per property read.
      const cut = cutState(store.$state, option);
      for (const key of Object.keys(cut)) cut[key] = toRaw(cut[key]);
      keep(id, JSON.stringify(cut));
    };
    watchPersisted(store, option, () => {
      const now = Date.now();
      if (!pendingWrites.has(write)) {
        pendingWrites.add(write);
        firstPending = now;
      }
      clearTimeout(timer);
      timer = setTimeout(write, Math.max(0, Math.min(PERSIST_DELAY_MS, firstPending + PERSIST_MAX_DELAY_MS - now)));
    });

    if (!draft) return;
    let cancelDraft: (() => void) | null = null;
    const writeDraft = () => {
      cancelDraft?.();
      cancelDraft = null;
      pendingWrites.delete(writeDraft);
      keep(draftKey(id), draftText(store.$state, option, draft));
    };
    watchDraft(store, draft, () => {
      if (cancelDraft) return;
      pendingWrites.add(writeDraft);
      cancelDraft = whenIdle(writeDraft, DRAFT_IDLE_TIMEOUT_MS);
    });
  };
}
