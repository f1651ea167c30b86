// The editor's cold start against a bare page: the time from navigation to the first frame
// after the hub is on screen, in a fresh browser context (nothing cached), against the time to
// the first frame of a page that holds only the same element. Both from one nginx, in
// interleaved pairs in one headless Chromium; the median of the per-pair ratios. The editor is
// built with Vite into a temporary folder first, and the size of its entry chunk is reported.
// The short mode takes the editor as scripts/build left it in dist/ instead, as a build of its
// own takes longer than the rest of the short mode.
//
//   node bench/cold_start/run.mjs [--runs N] [--ratios] [--short]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chmod, cp, mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build } from 'vite';
import { repoRoot } from '../benchBrowser.mjs';
import { startNginx } from '../benchNginx.mjs';
import { benchArgs, interleavedPairs, median } from '../benchRounds.mjs';

// What the hub shows first; the bare page holds the same element and nothing else.
const HUB = '.hub-brand';
const BARE_PAGE = `<!doctype html><html><head><meta charset="utf-8"><title>Korvel</title></head>
<body><div class="hub-brand">Korvel</div></body></html>`;

// Installed before any script of the page: the first frame after the hub is in the page, in ms
// since the navigation began.
const readyProbe = `window.__coldStartReady = new Promise((resolve) => {
  const tick = () => document.querySelector(${JSON.stringify(HUB)})
    ? requestAnimationFrame(() => resolve(performance.now()))
    : requestAnimationFrame(tick);
  requestAnimationFrame(tick);
});`;

async function entryChunk(dist) {
  const html = await readFile(join(dist, 'index.html'), 'utf8');
  const src = /<script type="module"[^>]*src="\/([^"]+)"/.exec(html)?.[1];
  if (!src) throw new Error('coldStart: no entry script in the built index.html');
  return { name: src, bytes: (await stat(join(dist, src))).size };
}

export async function main(args) {
  const { runs, ratiosOnly, short } = benchArgs(args, 'coldStart', { runs: 9 }, { runs: 1 });
  const work = await mkdtemp(join(tmpdir(), 'korvel-cold-start-bench-'));
  let nginx = null;
  let browser = null;
  try {
    const dist = join(work, 'dist');
    if (short) {
      const built = join(repoRoot, 'dist');
      if (!existsSync(join(built, 'index.html'))) throw new Error('coldStart: no dist/index.html; run scripts/build first');
      await cp(built, dist, { recursive: true });
    } else {
      await build({ root: repoRoot, configFile: join(repoRoot, 'vite.config.ts'), logLevel: 'warn', build: { outDir: dist, emptyOutDir: true } });
    }
    await writeFile(join(dist, 'bare.html'), BARE_PAGE);
    const entry = await entryChunk(dist);
    const scripts = (await readdir(join(dist, 'assets'))).filter((name) => name.endsWith('.js'));
    await chmod(work, 0o755);
    nginx = await startNginx(work, dist);
    const base = `http://127.0.0.1:${nginx.port}`;
    const executablePath = process.env.KORVEL_CHROMIUM
      || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
    browser = await chromium.launch({
      executablePath, headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    const load = async (path) => {
      const context = await browser.newContext();
      await context.addInitScript(readyProbe);
      const page = await context.newPage();
      page.on('console', (message) => { if (message.type() === 'error') console.error(`page: ${message.text()}`); });
      await page.goto(`${base}/${path}`, { waitUntil: 'commit' });
      const ms = await page.evaluate(() => window.__coldStartReady);
      await context.close();
      return ms;
    };
    const editor = () => load('index.html');
    const bare = () => load('bare.html');
    if (!short) {
      await editor();
      await bare();
    }
    const pairs = (await interleavedPairs(runs, editor, bare)).map(({ a, b }) => ({ e: a, b }));
    if (!ratiosOnly) {
      console.log(`coldStart: the built editor against a bare page, ${runs} interleaved pair(s)${short ? ' (the editor of dist/)' : ' after one warm-up each'}, a fresh context per load`);
      console.log(`editor, navigation -> hub's first frame   median ${median(pairs.map((x) => x.e)).toFixed(0)} ms`);
      console.log(`bare page, navigation -> first frame      median ${median(pairs.map((x) => x.b)).toFixed(0)} ms`);
      console.log(`entry chunk ${entry.name}: ${(entry.bytes / 1024).toFixed(0)} KB of ${scripts.length} script chunks`);
    }
    console.log(`cold start: hub first frame / bare page: ${median(pairs.map(({ e, b }) => e / b)).toFixed(2)} (goal <= 4)`);
    console.log(`cold start: entry chunk / 1 MB: ${(entry.bytes / 2 ** 20).toFixed(2)} (goal informative)`);
  } finally {
    await browser?.close();
    nginx?.stop();
    await rm(work, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
