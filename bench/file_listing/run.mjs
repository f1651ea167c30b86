// The folder listing at two sizes: listing a folder of 3,000 files against one of 100 (each
// file joined to its registry entry), then a key in the file browser's filter box at both
// sizes. Both in headless Chromium; medians.
//
//   node bench/file_listing/run.mjs [--runs N] [--ratios] [--short]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { benchArgs, median, twoSizeRounds } from '../benchRounds.mjs';

export async function main(args) {
  const { runs, ratiosOnly, short } = benchArgs(args, 'listingBench', { runs: 9 }, { runs: 1 });
  // The folder's two sizes, how many rounds and samples make each figure, and how many files
  // a sample from the browser's storage lists (one listing at the least).
  const plan = short
    ? { small: 10, large: 100, rounds: 1, samples: 1, sampleFiles: 1, warmUp: false }
    : { small: 100, large: 3000, rounds: 5, samples: 3, sampleFiles: 3000, warmUp: true };
  const { page, close } = await openBenchPage('bench/file_listing/listingBench.html');
  try {
    const measure = async (count) => ({ listing: await page.evaluate(([n, r]) => window.runListingBenchmark(n, r), [count, runs]) });
    const of = await twoSizeRounds(plan.rounds, plan.small, plan.large, measure, plan.warmUp);
    const small = of(plan.small, 'listing');
    const large = of(plan.large, 'listing');
    if (!ratiosOnly) {
      console.log(`listingBench: a folder of ${plan.small} and of ${plan.large} registered files, median of ${runs} listings`);
      console.log(`listing   ${small.toFixed(2)} ms at ${plan.small}   ${large.toFixed(2)} ms at ${plan.large}`);
    }
    console.log(`file listing: ${plan.large} files / ${plan.small}: ${(large / small).toFixed(2)} (goal <= 15)`);
  } finally {
    await close();
  }
  await storageListing(plan, ratiosOnly);
  await filterKeys(plan, runs, ratiosOnly);
}

/** The folder listed from the browser's own storage to every picture's thumbnail URL, the two sizes alternating. */
async function storageListing({ small, large, rounds, samples, sampleFiles, warmUp }, ratiosOnly) {
  const { page, close } = await openBenchPage('bench/file_listing/storageListingBench.html');
  try {
    const list = (count, thumbnails) => page.evaluate(([n, r, t, f]) => window.runStorageListingBenchmark(n, r, t, f), [count, samples, thumbnails, sampleFiles]);
    const storage = (count) => page.evaluate(([n, r, f]) => window.runStorageBaseline(n, r, f), [count, samples, sampleFiles]);
    const of = await twoSizeRounds(rounds, small, large, async (count) => ({ storage: await storage(count), listing: await list(count, false), thumbnails: await list(count, true) }), warmUp);
    if (!ratiosOnly) {
      console.log(`storageListingBench: a folder of ${small} and of ${large} pictures in the browser's storage, median of ${rounds} x ${samples}`);
      console.log(`the storage alone          ${of(small, 'storage').toFixed(1)} ms at ${small}   ${of(large, 'storage').toFixed(1)} ms at ${large}`);
      console.log(`listing                    ${of(small, 'listing').toFixed(1)} ms at ${small}   ${of(large, 'listing').toFixed(1)} ms at ${large}`);
      console.log(`listing to every thumbnail ${of(small, 'thumbnails').toFixed(1)} ms at ${small}   ${of(large, 'thumbnails').toFixed(1)} ms at ${large}`);
    }
    const ratio = (key) => (of(large, key) / of(small, key)).toFixed(2);
    console.log(`file listing: the storage alone, ${large} files / ${small}: ${ratio('storage')} (goal informative)`);
    console.log(`file listing from storage: ${large} files / ${small}: ${ratio('listing')} (goal <= 15)`);
    console.log(`file listing from storage to every thumbnail: ${large} files / ${small}: ${ratio('thumbnails')} (goal <= 15)`);
  } finally {
    await close();
  }
}

/** The file browser's filter box in its grid view, a key and clearing, interleaving the two sizes. */
async function filterKeys({ small, large, samples, warmUp }, runs, ratiosOnly) {
  const { page, close } = await openBenchPage('bench/file_listing/filterBench.html');
  try {
    await page.setViewportSize({ width: 1200, height: 700 });
    const measure = (count) => page.evaluate(([n, r]) => window.runFilterBenchmark(n, r), [count, samples]);
    if (warmUp) {
      await measure(small);
      await measure(large);
    }
    const figures = { [small]: [], [large]: [] };
    for (let r = 0; r < runs; r++) for (const count of [small, large]) figures[count].push(await measure(count));
    const med = (count, key) => median(figures[count].map((sample) => sample[key]));
    if (!ratiosOnly) {
      console.log(`filterBench: the file browser showing ${small} and ${large} files, a key to the next frame, median of ${runs} x ${samples}`);
      console.log(`filter key          ${med(small, 'key').toFixed(1)} ms at ${small}   ${med(large, 'key').toFixed(1)} ms at ${large}`);
      console.log(`clearing the filter ${med(small, 'clear').toFixed(1)} ms at ${small}   ${med(large, 'clear').toFixed(1)} ms at ${large}`);
    }
    console.log(`file browser: filter key, ${large} files / ${small}: ${(med(large, 'key') / med(small, 'key')).toFixed(2)} (goal <= 2)`);
    console.log(`file browser: clearing the filter, ${large} files / ${small}: ${(med(large, 'clear') / med(small, 'clear')).toFixed(2)} (goal <= 2)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
