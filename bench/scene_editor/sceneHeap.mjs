// The JS heap that the page holds with the scene open and edited: sceneBench.ts calls
// `sceneBenchHeld` at that moment, and the heap is read through the DevTools protocol after a
// full collection.
//
// Vue's development build, which the page runs under --dev, has vue-i18n put every app it
// is installed in on a list of the window's (`__VUE_DEVTOOLS_PLUGINS__`) for a devtools
// extension to take up later; none comes here, so the list kept every earlier round's app, and
// with it that round's whole scene, and each round's heap held all the rounds before it. The
// list is emptied before each reading: the page's own round is held by the page all the same.

/** Answers a function that gives the heap in use, in bytes, at the last `sceneBenchHeld`. */
export async function heapAtHeld(page) {
  const cdp = await page.context().newCDPSession(page);
  let used = NaN;
  await page.exposeFunction('sceneBenchHeld', async () => {
    await page.evaluate(() => { window.__VUE_DEVTOOLS_PLUGINS__?.splice(0); });
    await cdp.send('HeapProfiler.collectGarbage');
    used = (await cdp.send('Runtime.getHeapUsage')).usedSize;
  });
  return () => used;
}

