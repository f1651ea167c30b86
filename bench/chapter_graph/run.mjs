// The chapter graph at two sizes: the cost of a pan frame, a node drag step and a node rename
// (each from its input to the end of the frame that shows it) in a chapter of 3,000 nodes
// against one of 100, and opening the chapter at both sizes. Both sizes in one headless
// Chromium, alternating; medians.
//
//   node bench/chapter_graph/run.mjs [--runs N] [--steps N] [--ratios] [--short] [--dev]
//
// The page is the production build of the editor, as an author runs it; --dev serves it from
// the development server instead (Vue's development build).
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { exposeBenchInput } from '../benchInput.mjs';
import { benchArgs, twoSizeRounds } from '../benchRounds.mjs';

export async function main(given) {
  const dev = given.includes('--dev');
  const args = given.filter((arg) => arg !== '--dev');
  const { runs, steps, ratiosOnly, short } = benchArgs(args, 'chapterBench', { runs: 3, steps: 30 }, { runs: 1, steps: 2 }, { steps: 2 });
  const [small, large] = short ? [10, 100] : [100, 3000];
  const { page, close } = await openBenchPage('bench/chapter_graph/chapterBench.html', { built: !dev });
  try {
    // The pointer and the keys come as an author gives them: through the browser's input.
    await exposeBenchInput(page);
    const measure = (count) => page.evaluate(([n, s]) => window.runChapterBenchmark(n, s), [count, steps]);
    const of = await twoSizeRounds(runs, small, large, measure, !short);
    const rows = [
      ['pan frame', 'pan', 2], ['node drag step', 'drag', 1.5], ['node rename', 'rename', 1.5], ['spaced rename', 'spacedRename', 1.5], ['open', 'open', 35],
    ];
    if (!ratiosOnly) {
      console.log(`chapterBench: ${small} and ${large} nodes with twice as many links, ${runs} round(s) of ${steps} steps${short ? '' : ' after one warm-up'}`);
      for (const [name, key] of rows) console.log(`${name.padEnd(16)} ${of(small, key).toFixed(1).padStart(8)} ms at ${small}   ${of(large, key).toFixed(1).padStart(8)} ms at ${large}`);
    }
    for (const [name, key, goal] of rows) {
      console.log(`chapter graph: ${name}, ${large} nodes / ${small}: ${(of(large, key) / of(small, key)).toFixed(2)} (goal <= ${goal})`);
    }
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
