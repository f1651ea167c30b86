// The folder listing at two sizes: listing a folder of 3,000 files against one of 100 (each
// file joined to its registry entry), then a key in the file browser's filter box at both
// sizes. Both in headless Chromium; medians.
//
//   node bench/file_listing/run.mjs [--runs N] [--ratios]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { roundArgs, twoSizeRounds } from '../benchRounds.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const SMALL = 100;
const LARGE = 3000;

export async function main(args) {
  const { runs, ratiosOnly } = roundArgs(args, 'listingBench', 9);
  const { page, close } = await openBenchPage('bench/file_listing/listingBench.html');
  try {
    const measure = async (count) => ({ listing: await page.evaluate(([n, r]) => window.runListingBenchmark(n, r), [count, runs]) });
    const of = await twoSizeRounds(5, SMALL, LARGE, measure);
    const small = of(SMALL, 'listing');
    const large = of(LARGE, 'listing');
    if (!ratiosOnly) {
      console.log(`listingBench: a folder of ${SMALL} and of ${LARGE} registered files, median of ${runs} listings`);
      console.log(`listing   ${small.toFixed(2)} ms at ${SMALL}   ${large.toFixed(2)} ms at ${LARGE}`);
    }
    console.log(`file listing: ${LARGE} files / ${SMALL}: ${(large / small).toFixed(2)} (goal <= 15)`);
  } finally {
    await close();
  }
  await storageListing(ratiosOnly);
  await filterKeys(runs, ratiosOnly);
}

/** The folder listed from the browser's own storage to every picture's thumbnail URL, the two sizes alternating. */
async function storageListing(ratiosOnly) {
  const { page, close } = await openBenchPage('bench/file_listing/storageListingBench.html');
  try {
    const list = (count, thumbnails) => page.evaluate(([n, r, t]) => window.runStorageListingBenchmark(n, r, t), [count, 3, thumbnails]);
    const storage = (count) => page.evaluate(([n, r]) => window.runStorageBaseline(n, r), [count, 3]);
    const of = await twoSizeRounds(5, SMALL, LARGE, async (count) => ({ storage: await storage(count), listing: await list(count, false), thumbnails: await list(count, true) }));
    if (!ratiosOnly) {
      console.log(`storageListingBench: a folder of ${SMALL} and of ${LARGE} pictures in the browser's storage, median of 5 x 3`);
      console.log(`the storage alone          ${of(SMALL, 'storage').toFixed(1)} ms at ${SMALL}   ${of(LARGE, 'storage').toFixed(1)} ms at ${LARGE}`);
      console.log(`listing                    ${of(SMALL, 'listing').toFixed(1)} ms at ${SMALL}   ${of(LARGE, 'listing').toFixed(1)} ms at ${LARGE}`);
      console.log(`listing to every thumbnail ${of(SMALL, 'thumbnails').toFixed(1)} ms at ${SMALL}   ${of(LARGE, 'thumbnails').toFixed(1)} ms at ${LARGE}`);
    }
    const ratio = (key) => (of(LARGE, key) / of(SMALL, key)).toFixed(2);
    console.log(`file listing: the storage alone, ${LARGE} files / ${SMALL}: ${ratio('storage')} (goal informative)`);
    console.log(`file listing from storage: ${LARGE} files / ${SMALL}: ${ratio('listing')} (goal <= 15)`);
    console.log(`file listing from storage to every thumbnail: ${LARGE} files / ${SMALL}: ${ratio('thumbnails')} (goal <= 15)`);
  } finally {
    await close();
  }
}

/** The file browser's filter box in its grid view, a key and clearing, interleaving the two sizes. */
async function filterKeys(runs, ratiosOnly) {
  const { page, close } = await openBenchPage('bench/file_listing/filterBench.html');
  try {
    await page.setViewportSize({ width: 1200, height: 700 });
    const measure = (count) => page.evaluate(([n, r]) => window.runFilterBenchmark(n, r), [count, 3]);
    await measure(SMALL);
    await measure(LARGE);
    const samples = { [SMALL]: [], [LARGE]: [] };
    for (let r = 0; r < runs; r++) for (const count of [SMALL, LARGE]) samples[count].push(await measure(count));
    const med = (count, key) => median(samples[count].map((sample) => sample[key]));
    if (!ratiosOnly) {
      console.log(`filterBench: the file browser showing ${SMALL} and ${LARGE} files, a key to the next frame, median of ${runs} x 3`);
      console.log(`filter key          ${med(SMALL, 'key').toFixed(1)} ms at ${SMALL}   ${med(LARGE, 'key').toFixed(1)} ms at ${LARGE}`);
      console.log(`clearing the filter ${med(SMALL, 'clear').toFixed(1)} ms at ${SMALL}   ${med(LARGE, 'clear').toFixed(1)} ms at ${LARGE}`);
    }
    console.log(`file browser: filter key, ${LARGE} files / ${SMALL}: ${(med(LARGE, 'key') / med(SMALL, 'key')).toFixed(2)} (goal <= 2)`);
    console.log(`file browser: clearing the filter, ${LARGE} files / ${SMALL}: ${(med(LARGE, 'clear') / med(SMALL, 'clear')).toFixed(2)} (goal <= 2)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
