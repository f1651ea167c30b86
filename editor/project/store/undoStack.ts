// A bounded list of undoable changes with a cursor on the last change made: the undo of the
// project's styles and variables, and the steps of the document editors' snapshot history.

export interface UndoEntry {
  undo: () => void;
  redo: () => void;
}

export interface UndoStack {
  push(entry: UndoEntry): void;
  undo(): void;
  redo(): void;
  clear(): void;
}

/** An undo list keeping at most `limit` entries; the oldest is dropped first. */
export function createUndoStack(limit = 100): UndoStack {
  const entries: UndoEntry[] = [];
  // Index of the entry the next undo runs; -1 when there is nothing to undo.
  let cursor = -1;
  return {
    push(entry) {
      entries.splice(cursor + 1);
      entries.push(entry);
      if (entries.length > limit) entries.shift();
      else cursor += 1;
    },
    undo() {
      if (cursor === -1) return;
      const entry = entries[cursor];
      cursor -= 1;
      entry.undo();
    },
    redo() {
      if (cursor + 1 >= entries.length) return;
      cursor += 1;
      entries[cursor].redo();
    },
    clear() {
      entries.length = 0;
      cursor = -1;
    },
  };
}
