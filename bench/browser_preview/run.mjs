// The browser preview against a plain web server: the time from Play (the zip in hand)
// to the game's first frame in the preview popup, served by the preview service worker,
// against the time from window.open to the first frame of the same game served by nginx.
// Interleaved pairs in one Chromium; the median of the per-pair ratios.
//
//   node bench/browser_preview/run.mjs [--runs N] [--ratios] [--short]
import { chmod, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import JSZip from 'jszip';
import { openBenchPage } from '../benchBrowser.mjs';
import { startNginx } from '../benchNginx.mjs';
import { benchArgs, interleavedPairs, median } from '../benchRounds.mjs';

async function unpack(base64, dir) {
  const zip = await JSZip.loadAsync(Buffer.from(base64, 'base64'));
  for (const entry of Object.values(zip.files)) {
    const target = resolve(dir, entry.name);
    if (!target.startsWith(dir + sep)) throw new Error(`previewBench: entry outside the folder: ${entry.name}`);
    if (entry.dir) await mkdir(target, { recursive: true });
    else {
      await mkdir(dirname(target), { recursive: true });
      await writeFile(target, await entry.async('uint8array'));
    }
  }
}

export async function main(args) {
  const { runs, ratiosOnly, short } = benchArgs(args, 'previewBench', { runs: 9 }, { runs: 1 });
  const work = await mkdtemp(join(tmpdir(), 'korvel-browser-preview-bench-'));
  let nginx = null;
  const { context, page, close } = await openBenchPage('bench/browser_preview/previewBench.html');
  try {
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    const game = join(work, 'game');
    await unpack(await page.evaluate(() => window.previewBench.prepare()), game);
    // nginx's workers may run as another user (started by root, as www-data).
    await chmod(work, 0o755);
    nginx = await startNginx(work, game);
    const baselineUrl = `http://127.0.0.1:${nginx.port}/index.html`;

    // The first frame drawn after the game's stage is in the page; polled every frame.
    const firstFrame = async (popup) => {
      await popup.waitForFunction(() => document.querySelector('#game') !== null, undefined, { timeout: 90000, polling: 'raf' });
      return popup.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.timeOrigin + performance.now()))));
    };
    const road = async (start) => {
      const [popup, at] = await Promise.all([context.waitForEvent('page', { timeout: 90000 }), start()]);
      const ms = (await firstFrame(popup)) - at;
      await popup.close();
      // Outside the timing, for both roads: the browser forgets a closed window's name a
      // little after it is gone, and a window opened under that name meanwhile would be
      // the closing one, not a new page.
      await new Promise((r) => setTimeout(r, 100));
      return ms;
    };
    const preview = () => road(() => page.evaluate(() => window.previewBench.play()));
    const baseline = () => road(() => page.evaluate((url) => window.previewBench.open(url), baselineUrl));

    if (!short) {
      await preview();
      await baseline();
    }
    const pairs = (await interleavedPairs(runs, preview, baseline)).map(({ a, b }) => ({ p: a, b }));
    const ratio = median(pairs.map(({ p, b }) => p / b));
    if (!ratiosOnly) {
      console.log(`previewBench (browser): tests/fixtures/build-project in preview mode, ${runs} interleaved pair(s)${short ? '' : ' after one warm-up each'}`);
      console.log(`service-worker popup, Play -> first frame   median ${median(pairs.map((x) => x.p)).toFixed(0)} ms`);
      console.log(`nginx popup, open -> first frame            median ${median(pairs.map((x) => x.b)).toFixed(0)} ms`);
    }
    console.log(`browser preview: first frame / nginx popup: ${ratio.toFixed(2)} (goal <= 1.2)`);
  } finally {
    nginx?.stop();
    await close();
    await rm(work, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
