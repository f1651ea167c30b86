// Whole-document undo for the chapter, character and scene editors: a snapshot of the target
// is taken once changes pause for 500 ms; at most 100 are kept. The steps between snapshots
// are kept in the editor's one kind of undo list (`createUndoStack`), each step restoring the
// snapshot before or after it into the live document. A snapshot is the target's JSON text
// unless the editor brings a codec of its own (the scene editor's shares what did not change).
import { nextTick, toRaw, watch, type WatchSource } from 'vue';
import { createUndoStack } from '../project/store';
import { restoreInPlace } from './restoreInPlace';

export const UNDO_SNAPSHOT_DELAY_MS = 500;
export const UNDO_SNAPSHOT_LIMIT = 100;

export interface UndoHistory {
  undo(): void;
  redo(): void;
  /** Forgets every snapshot and takes the target as it is now as the first one. */
  reset(): void;
  /** The target as it is now is what its file holds: a step back to it makes it clean. */
  markSaved(): void;
  dispose(): void;
}

export interface UndoHistoryOptions<S = string> {
  /**
   * What tells the history that the target changed: the document's edit revision, so a change
   * costs one number compare instead of a walk of the whole document.
   */
  changes: WatchSource;
  /** How snapshots are taken, compared and restored; the target's JSON text when absent. */
  snapshots?: SnapshotCodec<S>;
  /** The document's dirty mark, told when a step brings the target back to its saved state. */
  saved?: SavedStateFollower;
}

export interface SavedStateFollower {
  isDirty(): boolean;
  /** A step restored the snapshot the file holds. */
  backAtSaved(): void;
}

export interface SnapshotCodec<S> {
  take(target: object): S;
  equal(a: S, b: S): boolean;
  /** Brings the live `target` back to `snapshot`, writing through its reactive proxy. */
  restore(target: object, snapshot: S): void;
}

const jsonTextSnapshots: SnapshotCodec<string> = {
  take: (target) => JSON.stringify(toRaw(target)),
  equal: (a, b) => a === b,
  restore: (target, snapshot) => restoreInPlace(target, JSON.parse(snapshot) as Record<string, unknown>),
};

export function useUndoHistory<S = string>(target: object, options: UndoHistoryOptions<S>): UndoHistory {
  return options.snapshots
    ? historyOf(target, options.changes, options.snapshots, options.saved)
    : historyOf(target, options.changes, jsonTextSnapshots, options.saved);
}

function historyOf<S>(target: object, changes: WatchSource, codec: SnapshotCodec<S>, saved?: SavedStateFollower): UndoHistory {
  // The oldest snapshot is the base the first step undoes to, so 100 snapshots are 99 steps.
  const steps = createUndoStack(UNDO_SNAPSHOT_LIMIT - 1);
  // The snapshot the target was last taken or restored at; null before the first.
  let current: S | null = null;
  // The snapshot the file holds; null when no snapshot kept is it.
  let savedSnapshot: S | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let restoring = false;

  function cancelTimer(): void {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  }

  function restore(snapshot: S): void {
    cancelTimer();
    current = snapshot;
    restoring = true;
    codec.restore(target, snapshot);
    // Set after the changes, so the watcher run they queue still sees the flag.
    void nextTick(() => { restoring = false; });
    if (savedSnapshot !== null && codec.equal(snapshot, savedSnapshot)) saved?.backAtSaved();
  }

  function takeSnapshot(): void {
    cancelTimer();
    const snapshot = codec.take(target);
    if (current !== null && codec.equal(snapshot, current)) return;
    const before = current;
    current = snapshot;
    if (before !== null) steps.push({ undo: () => restore(before), redo: () => restore(snapshot) });
  }

  const onChange = () => {
    if (restoring) return;
    cancelTimer();
    timer = setTimeout(takeSnapshot, UNDO_SNAPSHOT_DELAY_MS);
  };
  const stopWatching = watch(changes, onChange);

  /**
   * A change still waiting for its snapshot is recorded first: otherwise an undo within
   * 500 ms of an edit would skip that edit's step and lose it for redo.
   */
  function settlePending(): void {
    if (timer !== null) takeSnapshot();
  }

  return {
    undo() {
      settlePending();
      steps.undo();
    },
    redo() {
      settlePending();
      steps.redo();
    },
    reset() {
      cancelTimer();
      steps.clear();
      current = null;
      takeSnapshot();
      savedSnapshot = saved && !saved.isDirty() ? current : null;
    },
    markSaved() {
      settlePending();
      if (current === null) takeSnapshot();
      savedSnapshot = current;
    },
    dispose() {
      stopWatching();
      cancelTimer();
    },
  };
}
