// The folder listing at two sizes: listing a folder of 3,000 files against one of 100 (each
// file joined to its registry entry). Both sizes in one headless Chromium; medians.
//
//   node bench/file_listing/run.mjs [--runs N] [--ratios]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { roundArgs } from '../benchRounds.mjs';

const SMALL = 100;
const LARGE = 3000;

export async function main(args) {
  const { runs, ratiosOnly } = roundArgs(args, 'listingBench', 9);
  const { page, close } = await openBenchPage('bench/file_listing/listingBench.html');
  try {
    const measure = (count) => page.evaluate(([n, r]) => window.runListingBenchmark(n, r), [count, runs]);
    await measure(SMALL);
    const small = await measure(SMALL);
    const large = await measure(LARGE);
    if (!ratiosOnly) {
      console.log(`listingBench: a folder of ${SMALL} and of ${LARGE} registered files, median of ${runs} listings`);
      console.log(`listing   ${small.toFixed(2)} ms at ${SMALL}   ${large.toFixed(2)} ms at ${LARGE}`);
    }
    console.log(`file listing: ${LARGE} files / ${SMALL}: ${(large / small).toFixed(2)} (goal <= 35)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
