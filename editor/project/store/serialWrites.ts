// Writes of one file run one after another in the order they were asked for, so two
// quick changes cannot land out of order and leave the older content on disk.

export interface SerialWrites {
  /** Runs `write` after every earlier write of the same key has finished (or failed). */
  run(key: string, write: () => Promise<void>): Promise<void>;
  /** Settles once every write asked for so far has finished. */
  settled(): Promise<void>;
}

export function createSerialWrites(): SerialWrites {
  const tails = new Map<string, Promise<void>>();
  return {
    run(key, write) {
      const previous = tails.get(key) ?? Promise.resolve();
      const next = previous.then(write);
      // A failed write must not stop the ones queued after it; the caller sees its own failure.
      const tail = next.catch(() => undefined);
      tails.set(key, tail);
      void tail.then(() => { if (tails.get(key) === tail) tails.delete(key); });
      return next;
    },
    async settled() {
      await Promise.all([...tails.values()]);
    },
  };
}
