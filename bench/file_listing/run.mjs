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
    console.log(`file listing: ${LARGE} files / ${SMALL}: ${(large / small).toFixed(2)} (goal <= 35)`);
  } finally {
    await close();
  }
  await filterKeys(runs, ratiosOnly);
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
