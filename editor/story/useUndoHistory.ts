// Whole-document undo for the chapter, character and scene editors: a JSON snapshot of the
// target is taken once changes pause for 500 ms; at most 100 are kept.
import { nextTick, toRaw, watch, type WatchSource } from 'vue';

export const UNDO_SNAPSHOT_DELAY_MS = 500;
export const UNDO_SNAPSHOT_LIMIT = 100;

export interface UndoHistory {
  undo(): void;
  redo(): void;
  /** Forgets every snapshot and takes the target as it is now as the first one. */
  reset(): void;
  dispose(): void;
}

export interface UndoHistoryOptions {
  /**
   * What tells the history that the target changed. A document with an edit revision
   * passes it, so a change costs one number compare instead of a walk of the whole tree.
   */
  changes?: WatchSource;
}

export function useUndoHistory(target: object, options: UndoHistoryOptions = {}): UndoHistory {
  const snapshots: string[] = [];
  let position = -1;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let restoring = false;

  const snapshotText = () => JSON.stringify(toRaw(target));

  function cancelTimer(): void {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  }

  function takeSnapshot(): void {
    cancelTimer();
    const text = snapshotText();
    if (position >= 0 && snapshots[position] === text) return;
    snapshots.splice(position + 1);
    snapshots.push(text);
    if (snapshots.length > UNDO_SNAPSHOT_LIMIT) snapshots.shift();
    position = snapshots.length - 1;
  }

  const onChange = () => {
    if (restoring) return;
    cancelTimer();
    timer = setTimeout(takeSnapshot, UNDO_SNAPSHOT_DELAY_MS);
  };
  const stopWatching = options.changes
    ? watch(options.changes, onChange)
    : watch(() => target, onChange, { deep: true });

  function restore(index: number): void {
    cancelTimer();
    position = index;
    restoring = true;
    const saved = JSON.parse(snapshots[index]) as Record<string, unknown>;
    for (const key of Object.keys(saved)) (target as Record<string, unknown>)[key] = saved[key];
    // Set after the assignments, so the watcher run they queue still sees the flag.
    void nextTick(() => { restoring = false; });
  }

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
      if (position > 0) restore(position - 1);
    },
    redo() {
      settlePending();
      if (position < snapshots.length - 1) restore(position + 1);
    },
    reset() {
      cancelTimer();
      snapshots.length = 0;
      position = -1;
      takeSnapshot();
    },
    dispose() {
      stopWatching();
      cancelTimer();
    },
  };
}
