// The snapshot undo at two sizes: an undo or redo step (from the call to the end of the frame
// that shows it) on a scene-like tree of 3,000 nodes, each drawn by its own component, against
// one of 100. Both sizes in one headless Chromium, alternating; medians.
//
//   node bench/undo_restore/run.mjs [--runs N] [--steps N] [--ratios] [--short]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { benchArgs, twoSizeRounds } from '../benchRounds.mjs';

export async function main(args) {
  const { runs, steps, ratiosOnly, short } = benchArgs(args, 'undoBench', { runs: 3, steps: 20 }, { runs: 1, steps: 2 }, { steps: 2 });
  const [small, large] = short ? [10, 100] : [100, 3000];
  const { page, close } = await openBenchPage('bench/undo_restore/undoBench.html');
  try {
    const measure = (count) => page.evaluate(([n, s]) => window.runUndoBenchmark(n, s), [count, steps]);
    const of = await twoSizeRounds(runs, small, large, measure, !short);
    if (!ratiosOnly) {
      console.error(`undoBench: ${small} and ${large} nodes, ${runs} round(s) of ${steps} steps${short ? '' : ' after one warm-up'}`);
      for (const count of [small, large]) {
        console.error(`${String(count).padStart(5)} nodes   ${of(count, 'step').toFixed(1).padStart(8)} ms per step   ${String(of(count, 'redrawn')).padStart(5)} components drawn again`);
      }
    }
    console.log(`undo restore: undo step, ${large} nodes / ${small}: ${(of(large, 'step') / of(small, 'step')).toFixed(2)} (goal <= 2)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
