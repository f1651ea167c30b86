// The chapter graph at two sizes: the cost of a pan frame, a node drag step and a node rename
// (each from its input to the end of the frame that shows it) in a chapter of 3,000 nodes
// against one of 100, and opening the chapter at both sizes. Both sizes in one headless
// Chromium, alternating; medians.
//
//   node bench/chapter_graph/run.mjs [--runs N] [--steps N] [--ratios]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { roundArgs, twoSizeRounds } from '../benchRounds.mjs';

export const SMALL = 100;
export const LARGE = 3000;

export async function main(args) {
  const { runs, steps, ratiosOnly } = roundArgs(args, 'chapterBench', 3, 30);
  const { page, close } = await openBenchPage('bench/chapter_graph/chapterBench.html');
  try {
    const measure = (count) => page.evaluate(([n, s]) => window.runChapterBenchmark(n, s), [count, steps]);
    const of = await twoSizeRounds(runs, SMALL, LARGE, measure);
    const rows = [['pan frame', 'pan', 2], ['node drag step', 'drag', 2], ['node rename', 'rename', 2], ['spaced rename', 'spacedRename', 2], ['open', 'open', 35]];
    if (!ratiosOnly) {
      console.log(`chapterBench: ${SMALL} and ${LARGE} nodes with twice as many links, ${runs} round(s) of ${steps} steps after one warm-up`);
      for (const [name, key] of rows) console.log(`${name.padEnd(16)} ${of(SMALL, key).toFixed(1).padStart(8)} ms at ${SMALL}   ${of(LARGE, key).toFixed(1).padStart(8)} ms at ${LARGE}`);
    }
    for (const [name, key, goal] of rows) {
      console.log(`chapter graph: ${name}, ${LARGE} nodes / ${SMALL}: ${(of(LARGE, key) / of(SMALL, key)).toFixed(2)} (goal <= ${goal})`);
    }
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
