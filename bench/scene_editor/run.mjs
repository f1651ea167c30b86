// The 2D scene editor at two sizes: the cost of a key in the inspector (back to back, and
// spaced as typed), a drag step and a pan frame on the canvas, an undo and a save (each from
// its input to the end of the frame that shows it) in a scene of 3,000 nodes against one of
// 100, opening the scene at both sizes, and the JS heap the open scene holds per node. Both
// sizes in one headless Chromium, alternating; medians.
//
//   node bench/scene_editor/run.mjs [--runs N] [--steps N] [--ratios]
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { median, roundArgs, twoSizeRounds } from '../benchRounds.mjs';

export const SMALL = 100;
export const LARGE = 3000;

export async function main(args) {
  const { runs, steps, ratiosOnly } = roundArgs(args, 'sceneBench', 3, 30);
  const { page, close } = await openBenchPage('bench/scene_editor/sceneBench.html');
  try {
    // The heap the open, edited scene holds, after a full collection, read before it closes.
    const cdp = await page.context().newCDPSession(page);
    let heap = 0;
    await page.exposeFunction('sceneBenchHeld', async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      heap = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    });
    const round = (count, withPaste) => page.evaluate(([n, s, p]) => window.runSceneBenchmark(n, s, p), [count, steps, withPaste]);
    const measured = await twoSizeRounds(runs, SMALL, LARGE, async (count) => ({ ...await round(count, false), heap }));
    // The paste in the scene of 100 nodes, in rounds of its own after the others.
    const pastes = [];
    for (let r = 0; r < runs; r++) pastes.push(await round(SMALL, true));
    const of = (count, key) => (key === 'paste' || key === 'keyAfterPaste'
      ? median(pastes.map((figures) => figures[key])) : measured(count, key));
    const rows = [
      ['inspector key', 'key', 1.5], ['typed key', 'typed', 2], ['drag step', 'drag', 1.5], ['pan frame', 'pan', 1.5], ['undo', 'undo', 1.5],
      ['save', 'save', 10], ['open, shown', 'shown', 10], ['open, all drawn', 'open', 10],
    ];
    if (!ratiosOnly) {
      console.log(`sceneBench: ${SMALL} and ${LARGE} nodes, ${runs} round(s) of ${steps} steps after one warm-up`);
      for (const [name, key] of [...rows, ['9 MB paste', 'paste'], ['key after it', 'keyAfterPaste']]) {
        console.log(`${name.padEnd(16)} ${of(SMALL, key).toFixed(1).padStart(8)} ms at ${SMALL}   ${of(LARGE, key).toFixed(1).padStart(8)} ms at ${LARGE}`);
      }
    }
    for (const [name, key, goal] of rows) {
      console.log(`scene editor: ${name}, ${LARGE} nodes / ${SMALL}: ${(of(LARGE, key) / of(SMALL, key)).toFixed(2)} (goal <= ${goal})`);
    }
    // The paste in the scene of 100 nodes: its time against 3 s, and a key after it against a key in a short text.
    console.log(`scene editor: 9 MB paste shown / 3 s: ${(of(SMALL, 'paste') / 3000).toFixed(2)} (goal <= 1; ${of(SMALL, 'paste').toFixed(0)} ms)`);
    console.log(`scene editor: key after a 9 MB paste / key in a short text: ${(of(SMALL, 'keyAfterPaste') / of(SMALL, 'key')).toFixed(2)} (goal <= 2)`);
    const perNode = (of(LARGE, 'heap') - of(SMALL, 'heap')) / (LARGE - SMALL) / 1024;
    console.log(`scene editor: JS heap per scene node, ${SMALL} to ${LARGE} nodes, KB: ${perNode.toFixed(1)} (goal <= 15)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
