// Whole-document undo for the chapter, character and scene editors: a JSON snapshot of the
// target is taken once changes pause for 500 ms; at most 100 are kept. The steps between
// snapshots are kept in the editor's one kind of undo list (`createUndoStack`), each step
// restoring the snapshot before or after it into the live document.
import { nextTick, toRaw, watch, type WatchSource } from 'vue';
import { createUndoStack } from '../project/store/undoStack';
import { restoreInPlace } from './restoreInPlace';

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
  // The oldest snapshot is the base the first step undoes to, so 100 snapshots are 99 steps.
  const steps = createUndoStack(UNDO_SNAPSHOT_LIMIT - 1);
  // The snapshot the target was last taken or restored at; null before the first.
  let current: string | null = null;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let restoring = false;

  const snapshotText = () => JSON.stringify(toRaw(target));

  function cancelTimer(): void {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  }

  function restore(text: string): void {
    cancelTimer();
    current = text;
    restoring = true;
    restoreInPlace(target, JSON.parse(text) as Record<string, unknown>);
    // Set after the changes, so the watcher run they queue still sees the flag.
    void nextTick(() => { restoring = false; });
  }

  function takeSnapshot(): void {
    cancelTimer();
    const text = snapshotText();
    if (text === current) return;
    const before = current;
    current = text;
    if (before !== null) steps.push({ undo: () => restore(before), redo: () => restore(text) });
  }

  const onChange = () => {
    if (restoring) return;
    cancelTimer();
    timer = setTimeout(takeSnapshot, UNDO_SNAPSHOT_DELAY_MS);
  };
  const stopWatching = options.changes
    ? watch(options.changes, onChange)
    : watch(() => target, onChange, { deep: true });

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
    },
    dispose() {
      stopWatching();
      cancelTimer();
    },
  };
}
