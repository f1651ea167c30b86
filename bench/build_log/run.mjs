// The build window's log in Debian's Chromium: the layouts and layout time of a development
// build of a generated project with many scenes (many log lines) against one with few, read
// from Chromium's own counters (the DevTools protocol's Performance metrics).
//
//   node bench/build_log/run.mjs [--runs N] [--scenes N] [--few N] [--nodes N] [--ratios] [--short]
//
// --ratios prints only the ratio lines (the form bench/run.mjs collects).
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { benchArgs, median } from '../benchRounds.mjs';

async function openSize(context, url, scenes, nodes) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
  await page.evaluate(([s, n]) => window.openBenchProject(s, n), [scenes, nodes]);
  await page.locator('.build-mode button').nth(1).click();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return { page, cdp, scenes };
}

/** One development build from the window's button to "Done": layouts, layout ms and log lines. */
async function measure({ page, cdp }) {
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  // Only the page in front draws frames.
  await page.bringToFront();
  const before = await metrics();
  // The outcome of the build before stays shown until this one starts: wait for it to go, then
  // for this one's.
  await page.evaluate(() => new Promise((resolve) => {
    let started = false;
    const watcher = new MutationObserver(() => {
      if (!document.querySelector('.build-status')) started = true;
      else if (started) { watcher.disconnect(); resolve(); }
    });
    watcher.observe(document.getElementById('app'), { subtree: true, childList: true });
    document.querySelector('.build-button.primary').click();
  }));
  if (await page.locator('.build-status.error').count()) throw new Error(`logBench: the build failed: ${await page.locator('.build-error').textContent()}`);
  const after = await metrics();
  return {
    layouts: after.LayoutCount - before.LayoutCount,
    layoutMs: (after.LayoutDuration - before.LayoutDuration) * 1000,
    // The page's script and its style work: the build itself and what each line costs to draw.
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
    styleMs: (after.RecalcStyleDuration - before.RecalcStyleDuration) * 1000,
    lines: await page.locator('.build-log-line').count(),
  };
}

export async function main(args) {
  const { ratiosOnly, short, ...settings } = benchArgs(args, 'logBench', { runs: 3, scenes: 200, few: 20, nodes: 50 }, { runs: 1, scenes: 4, few: 2, nodes: 5 });
  const { context, page, close } = await openBenchPage('bench/build_log/logBench.html');
  try {
    const sizes = [await openSize(context, page.url(), settings.few, settings.nodes), await openSize(context, page.url(), settings.scenes, settings.nodes)];
    if (!short) for (const size of sizes) await measure(size);
    const samples = sizes.map(() => []);
    for (let r = 0; r < settings.runs; r++) for (const [i, size] of sizes.entries()) samples[i].push(await measure(size));
    const rows = samples.map((runs) => ({
      layouts: median(runs.map((s) => s.layouts)), layoutMs: median(runs.map((s) => s.layoutMs)), lines: median(runs.map((s) => s.lines)),
      scriptMs: median(runs.map((s) => s.scriptMs)), styleMs: median(runs.map((s) => s.styleMs)),
    }));
    if (!ratiosOnly) {
      console.log(`logBench: development builds of ${settings.few} and ${settings.scenes} scenes x ${settings.nodes} nodes, median of ${settings.runs} run(s)${short ? '' : ' after one warm-up'}`);
      for (const [i, row] of rows.entries()) {
        console.log(`${String(sizes[i].scenes).padStart(4)} scenes   ${String(row.lines).padStart(5)} log lines   ${String(row.layouts).padStart(5)} layouts   ${row.layoutMs.toFixed(1).padStart(7)} ms of layout   ${row.scriptMs.toFixed(0).padStart(6)} ms of script   ${row.styleMs.toFixed(1).padStart(7)} ms of style`);
      }
    }
    const [few, many] = rows;
    console.log(`build log: layouts per log line, ${settings.scenes} scenes: ${(many.layouts / many.lines).toFixed(2)} (goal <= 0.5)`);
    console.log(`build log: layout time, ${settings.scenes} scenes / ${settings.few}: ${(many.layoutMs / few.layoutMs).toFixed(2)} (goal <= ${(settings.scenes / settings.few).toFixed(0)})`);
    // The build's own work is in workers; what the page's thread runs grows with the lines drawn.
    console.log(`build log: script time per log line, ${settings.scenes} scenes / ${settings.few}: ${((many.scriptMs / many.lines) / (few.scriptMs / few.lines)).toFixed(2)} (goal informative)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
