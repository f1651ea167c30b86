// The 2D scene editor at two sizes: the cost of a key in the inspector (back to back, and
// spaced as typed), a drag step, a click that selects and a pan frame on the canvas, an undo
// and a save (each from its input to the end of the frame that shows it) in a scene of 3,000
// nodes against one of 100, opening the scene at both sizes, and the JS heap the open scene
// holds per node. Both sizes in one headless Chromium, alternating; medians.
//
//   node bench/scene_editor/run.mjs [--runs N] [--steps N] [--ratios] [--short] [--dev]
//
// The page is the production build of the editor, as an author runs it; --dev serves it from
// the development server instead (Vue's development build: slower, and some 4 KB more heap a node).
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { exposeBenchInput } from '../benchInput.mjs';
import { benchArgs, median, twoSizeRounds } from '../benchRounds.mjs';
import { heapAtHeld } from './sceneHeap.mjs';

export async function main(given) {
  const dev = given.includes('--dev');
  const args = given.filter((arg) => arg !== '--dev');
  const { runs, steps, ratiosOnly, short } = benchArgs(args, 'sceneBench', { runs: 3, steps: 30 }, { runs: 1, steps: 2 }, { steps: 2 });
  const [small, large] = short ? [10, 100] : [100, 3000];
  // Either is past the 32,768 characters after which the Content leaves its textarea.
  const pasteBytes = short ? 40_000 : 9e6;
  const pasteName = `${+(pasteBytes / 1e6).toFixed(2)} MB paste`;
  const { page, close } = await openBenchPage('bench/scene_editor/sceneBench.html', { built: !dev });
  try {
    // The heap the open, edited scene holds, read before it closes.
    const heldHeap = await heapAtHeld(page);
    // The paste and the keys around it come as an author gives them: through the browser's input.
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
    await exposeBenchInput(page);
    const round = (count, paste) => page.evaluate(([n, s, p]) => window.runSceneBenchmark(n, s, p), [count, steps, paste]);
    const measured = await twoSizeRounds(runs, small, large, async (count) => ({ ...await round(count, 0), heap: heldHeap() }), !short);
    // The paste in the small scene, in rounds of its own after the others.
    const pastes = [];
    for (let r = 0; r < runs; r++) pastes.push(await round(small, pasteBytes));
    const of = (count, key) => (['paste', 'keyAfterPaste', 'shortKey'].includes(key)
      ? median(pastes.map((figures) => figures[key])) : measured(count, key));
    const rows = [
      ['inspector key', 'key', 1.5], ['typed key', 'typed', 2], ['drag step', 'drag', 1.5], ['select', 'select', 1.5], ['pan frame', 'pan', 2], ['undo', 'undo', 1.5],
      ['save', 'save', 10], ['open, shown', 'shown', 10], ['open, all drawn', 'open', 10],
    ];
    if (!ratiosOnly) {
      console.log(`sceneBench: ${small} and ${large} nodes, ${runs} round(s) of ${steps} steps${short ? '' : ' after one warm-up'}`);
      for (const [name, key] of [...rows, ['key, short text', 'shortKey'], [pasteName, 'paste'], ['key after it', 'keyAfterPaste']]) {
        console.log(`${name.padEnd(16)} ${of(small, key).toFixed(1).padStart(8)} ms at ${small}   ${of(large, key).toFixed(1).padStart(8)} ms at ${large}`);
      }
    }
    for (const [name, key, goal] of rows) {
      console.log(`scene editor: ${name}, ${large} nodes / ${small}: ${(of(large, key) / of(small, key)).toFixed(2)} (goal <= ${goal})`);
    }
    // The paste in the small scene: its time against 3 s, and a key after it against a key in a short text.
    console.log(`scene editor: ${pasteName} shown / 3 s: ${(of(small, 'paste') / 3000).toFixed(2)} (goal <= 1; ${of(small, 'paste').toFixed(0)} ms)`);
    console.log(`scene editor: key after a ${pasteName} / key in a short text: ${(of(small, 'keyAfterPaste') / of(small, 'shortKey')).toFixed(2)} (goal <= 2)`);
    const perNode = (of(large, 'heap') - of(small, 'heap')) / (large - small) / 1024;
    console.log(`scene editor: JS heap per scene node, ${small} to ${large} nodes, KB: ${perNode.toFixed(1)} (goal <= 15)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
