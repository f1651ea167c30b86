/**
 * Work on a list taken in order while the next few items are already under way: asking
 * for item `index` starts every item up to `ahead` beyond it, then gives that item's
 * result. `pause` runs before each start, so that work started in the page's own thread
 * lets it draw between items. A result not taken (the build stopped before it) fails
 * quietly.
 */
export function startAhead<T, R>(
  items: readonly T[], start: (item: T) => Promise<R>, ahead: number, pause: () => Promise<void> = async () => {},
): (index: number) => Promise<R> {
  const started: Array<Promise<R>> = [];
  return async (index) => {
    while (started.length < Math.min(items.length, index + 1 + ahead)) {
      await pause();
      const result = start(items[started.length]);
      result.catch(() => undefined);
      started.push(result);
    }
    return started[index];
  };
}
