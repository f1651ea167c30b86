/**
 * A pause for the page after every slice of continuous work, so that a long build loop
 * lets the editor draw and answer input (the log and the bar move) between files.
 */
export function createPageYield(sliceMs = 12): () => Promise<void> {
  let since = performance.now();
  return async () => {
    if (performance.now() - since < sliceMs) return;
    await nextTask();
    since = performance.now();
  };
}

// A message comes back as the next task, with no wait of its own: a timer chained from a
// timer waits at least 4 ms, a quarter of every slice, and far longer in a hidden tab.
function nextTask(): Promise<void> {
  if (typeof MessageChannel === 'undefined') return new Promise((resolve) => setTimeout(resolve, 0));
  return new Promise((resolve) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resolve();
    };
    port2.postMessage(null);
  });
}
