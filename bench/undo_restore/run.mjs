// The snapshot undo at two sizes: an undo or redo step (from the call to the end of the frame
// that shows it) on a scene-like tree of 3,000 nodes, each drawn by its own component, against
// one of 100. Both sizes in one headless Chromium, alternating; medians.
//
//   node bench/undo_restore/run.mjs [--runs N] [--steps N] [--ratios]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { median } from '../benchRounds.mjs';

export const SMALL = 100;
export const LARGE = 3000;

export async function main(args) {
  let runs = 3;
  let steps = 20;
  let ratiosOnly = false;
  for (let i = 0; i < args.length; i++) {
    const next = Number(args[i + 1]);
    if (args[i] === '--ratios') ratiosOnly = true;
    else if (args[i] === '--runs' && Number.isInteger(next) && next > 0) runs = Number(args[++i]);
    else if (args[i] === '--steps' && Number.isInteger(next) && next > 1) steps = Number(args[++i]);
    else throw new Error(`undoBench: unknown or bad argument ${args[i]}`);
  }
  const { page, close } = await openBenchPage('bench/undo_restore/undoBench.html');
  try {
    const measure = (count) => page.evaluate(([n, s]) => window.runUndoBenchmark(n, s), [count, steps]);
    await measure(SMALL);
    const rounds = { [SMALL]: [], [LARGE]: [] };
    for (let r = 0; r < runs; r++) {
      for (const count of r % 2 ? [LARGE, SMALL] : [SMALL, LARGE]) rounds[count].push(await measure(count));
    }
    const of = (count, key) => median(rounds[count].map((times) => times[key]));
    if (!ratiosOnly) {
      console.error(`undoBench: ${SMALL} and ${LARGE} nodes, ${runs} round(s) of ${steps} steps after one warm-up`);
      for (const count of [SMALL, LARGE]) {
        console.error(`${String(count).padStart(5)} nodes   ${of(count, 'step').toFixed(1).padStart(8)} ms per step   ${String(of(count, 'redrawn')).padStart(5)} components drawn again`);
      }
    }
    console.log(`undo restore: undo step, ${LARGE} nodes / ${SMALL}: ${(of(LARGE, 'step') / of(SMALL, 'step')).toFixed(2)} (goal <= 2)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
