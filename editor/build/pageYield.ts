/**
 * A pause for the page after every slice of continuous work, so that a long build loop
 * lets the editor draw and answer input (the log and the bar move) between files.
 */
export function createPageYield(sliceMs = 12): () => Promise<void> {
  let since = performance.now();
  return async () => {
    if (performance.now() - since < sliceMs) return;
    await new Promise<void>((resolve) => setTimeout(resolve, 0));
    since = performance.now();
  };
}
