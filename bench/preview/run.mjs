// The game preview's latency, for tests/fixtures/build-project built in preview mode.
// Desktop road: the test host under the current display (the preview folder,
// start_game_preview, the "game-preview" window), in interleaved pairs with the same game
// unpacked beforehand and opened from nginx in a new window of the same host; then the
// same project with 10 MB of incompressible assets, from Play to its page loading.
// Browser road: Chromium through playwright-core (the service worker's cache, a popup).
// Both drive the desktop tests' harness page (tests/desktop/harness). Not a test.
//
//   xvfb-run -a -s '-screen 0 1600x1000x24' dbus-run-session -- node bench/preview/run.mjs [--runs N] [--ratios] [--short] [--host PATH]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { runToEnd } from '../benchHost.mjs';
import { startNginx } from '../benchNginx.mjs';
import { benchArgs } from '../benchRounds.mjs';

const root = fileURLToPath(new URL('../..', import.meta.url));
const harnessDir = join(root, 'build/desktop-harness-dist');
const LARGE_BYTES = 10 * 1024 * 1024;
// The test host gives its probe script a minute; the pairs are split over several hosts.
const PAIRS_PER_HOST = 8;
const PLAYS_PER_HOST = 6;

// In the game's page: once the runtime's stage (#game) is in it, the time (ms since the
// epoch) of the next frame and of the page's own start (its navigation); false before.
const FIRST_FRAME = `
if (!document.querySelector('#game')) return false;
const frame = performance.timeOrigin + await new Promise((resolve) => requestAnimationFrame(resolve));
return { frame, loading: performance.timeOrigin };`;

// The probe script the test host runs in its harness page. Each sample: a game window
// opened, timed to its first frame, then closed, so both roads open theirs beside the
// editor's window alone.
const desktopScript = (plan) => `
for (let i = 0; i < 400 && !window.desktopHarness; i++) await new Promise((r) => setTimeout(r, 25));
const h = window.desktopHarness;
const plan = ${JSON.stringify(plan)};
const options = { title: 'Preview Bench', width: 640, height: 360 };
const now = () => performance.timeOrigin + performance.now();
const gameWindow = async (isGame) => {
  const found = (await h.hostWindows()).findIndex((v) => isGame(v.uri));
  return found < 0 ? null : found;
};
const isBaseline = (uri) => uri.startsWith('http://127.0.0.1:' + plan.nginxPort + '/');
const isPreview = (uri) => uri.startsWith('http://127.0.0.1:') && !isBaseline(uri);
async function timed(open, isGame, label) {
  const start = now();
  await open();
  const opened = now();
  const index = await h.waitFor(() => gameWindow(isGame), 20000, 5).catch((e) => { throw new Error('no ' + label + ' window: ' + e.message); });
  const seen = await h.waitFor(() => h.runInWindow(index, ${JSON.stringify(FIRST_FRAME)}).catch(() => false), 20000, 5)
    .catch((e) => { throw new Error('no first frame in the ' + label + ' window: ' + e.message); });
  await h.platform.windows.close(label === 'preview' ? 'game-preview' : 'nginx-baseline');
  await h.waitFor(async () => (await gameWindow(isGame)) === null || null, 20000, 5);
  return { opened: opened - start, loading: seen.loading - start, frame: seen.frame - start };
}
try {
  const built = performance.now();
  const zip = plan.largeBytes ? await h.buildLargeFixtureGame(plan.largeBytes) : await h.buildFixtureGame();
  const buildMs = performance.now() - built;
  const preview = () => timed(() => h.play(zip, options), isPreview, 'preview');
  const url = 'http://127.0.0.1:' + plan.nginxPort + '/index.html';
  const baseline = () => timed(() => h.platform.windows.create({ label: 'nginx-baseline', url, ...options }), isBaseline, 'baseline');
  const samples = [];
  if (plan.pairs) {
    await h.unpackOnHost(zip, plan.baselineFolder);
    await preview();
    await baseline();
    for (let r = 0; r < plan.pairs; r++) {
      // Which road goes first alternates, so neither always runs on a warmer host.
      if (r % 2) {
        const b = await baseline();
        samples.push({ b, p: await preview() });
      } else {
        const p = await preview();
        samples.push({ p, b: await baseline() });
      }
    }
  } else {
    await preview();
    for (let r = 0; r < plan.plays; r++) samples.push({ p: await preview() });
  }
  return JSON.stringify({ buildMs, samples });
} catch (error) {
  return JSON.stringify({ error: String(error) });
}`;

/**
 * One test host running one plan, with `home` as its home and temporary folder, made
 * anew (the host's file service reaches only folders below them).
 */
async function runHost(host, home, plan) {
  await rm(home, { recursive: true, force: true });
  await mkdir(home, { mode: 0o755 });
  await writeFile(join(home, 'probe.js'), desktopScript(plan));
  const env = {
    ...process.env, HOME: home, TMPDIR: home, XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'),
    KORVEL_SHELL_PROBE: join(home, 'report.json'), KORVEL_SHELL_PROBE_SCRIPT: join(home, 'probe.js'),
  };
  const code = await runToEnd(host, [], { env, stdio: ['ignore', 'ignore', 'inherit'] }).ended;
  if (code !== 0) throw new Error(`previewBench: the test host ended with ${code}`);
  const page = JSON.parse(await readFile(join(home, 'report.json'), 'utf8')).page;
  if (!page || page.error) throw new Error(`previewBench: desktop road failed: ${page?.error ?? 'no report'}`);
  return page;
}

async function desktopRoad(host, runs) {
  if (!existsSync(host)) throw new Error(`previewBench: no test host at ${host}; run scripts/build first`);
  if (!process.env.DISPLAY) throw new Error('previewBench: the desktop road needs a display; run under xvfb-run');
  const work = await mkdtemp(join(tmpdir(), 'korvel-preview-bench-'));
  let nginx = null;
  try {
    // nginx's workers may run as another user (started by root, as www-data).
    await chmod(work, 0o755);
    const home = join(work, 'home');
    // The host unpacks the game here before its pairs; nginx serves whatever is there.
    const baselineFolder = join(home, 'baseline');
    nginx = await startNginx(work, baselineFolder);
    const fixture = { buildMs: [], samples: [] };
    for (let left = runs; left > 0; left -= PAIRS_PER_HOST) {
      const page = await runHost(host, home, { pairs: Math.min(left, PAIRS_PER_HOST), nginxPort: nginx.port, baselineFolder });
      fixture.buildMs.push(page.buildMs);
      fixture.samples.push(...page.samples);
    }
    const large = { buildMs: [], samples: [] };
    for (let left = runs; left > 0; left -= PLAYS_PER_HOST) {
      const page = await runHost(host, home, { plays: Math.min(left, PLAYS_PER_HOST), largeBytes: LARGE_BYTES, nginxPort: nginx.port });
      large.buildMs.push(page.buildMs);
      large.samples.push(...page.samples);
    }
    return { fixture, large };
  } finally {
    nginx?.stop();
    await rm(work, { recursive: true, force: true });
  }
}

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css', '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png' };

/** The harness build on 127.0.0.1 at a port the system picks. */
async function serveHarness() {
  const server = createServer(async (request, response) => {
    const pathname = decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname);
    const file = normalize(join(harnessDir, pathname === '/' ? 'index.html' : pathname));
    if (!file.startsWith(harnessDir + sep)) return void response.writeHead(403).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}

function chromiumPath() {
  if (process.env.KORVEL_CHROMIUM) return process.env.KORVEL_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

/** Polls the popup's page until the game's first frame; answers its time. */
async function firstFrameInPopup(popup) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    // A page that is still navigating throws; it is simply not there yet.
    const shown = await popup.evaluate(`(async () => {${FIRST_FRAME}})()`).catch(() => false);
    if (shown) return shown.frame;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error('previewBench: the game did not show in the popup within 20 s');
}

async function browserRoad(runs) {
  const server = await serveHarness();
  const browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run'],
  });
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => 'desktopHarness' in window);
    const buildMs = await page.evaluate(async () => {
      const built = performance.now();
      window.benchZip = await window.desktopHarness.buildFixtureGame();
      return performance.now() - built;
    });
    const frames = [];
    for (let run = 0; run <= runs; run++) {
      const [popup, start] = await Promise.all([
        page.waitForEvent('popup'),
        page.evaluate(async () => {
          const start = performance.timeOrigin + performance.now();
          await window.desktopHarness.play(window.benchZip, { title: 'Preview Bench', width: 640, height: 360 }, 'popup');
          return start;
        }),
      ]);
      const frame = await firstFrameInPopup(popup);
      if (run > 0) frames.push(frame - start);
      await popup.close();
    }
    return { buildMs, frames };
  } finally {
    await browser.close();
    await server.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const ms = (value) => value.toFixed(0).padStart(6);
const spread = (values) => `${ms(median(values))} ${ms(Math.min(...values))} ${ms(Math.max(...values))} ms`;

export async function main(args) {
  const hostAt = args.indexOf('--host');
  if (hostAt >= 0 && !args[hostAt + 1]) throw new Error('previewBench: --host needs the test host\'s path');
  const { runs, ratiosOnly } = benchArgs(hostAt >= 0 ? args.toSpliced(hostAt, 2) : args, 'previewBench', { runs: 9 }, { runs: 1 });
  const options = { runs, ratios: ratiosOnly, host: hostAt >= 0 ? args[hostAt + 1] : join(root, 'build/tests/desktop/korvel-test-host') };
  if (!existsSync(join(harnessDir, 'index.html'))) throw new Error('previewBench: no harness build; run scripts/build first');

  const { fixture, large } = await desktopRoad(options.host, options.runs);
  const pairRatio = median(fixture.samples.map(({ p, b }) => p.frame / b.frame));
  const largeLoading = median(large.samples.map(({ p }) => p.loading));
  const table = options.ratios ? console.error : console.log;
  table(`previewBench (desktop): build-project in preview mode, ${fixture.samples.length} interleaved pair(s) after one warm-up each;`);
  table(`  the same with ${LARGE_BYTES / 1024 / 1024} MB more of assets, ${large.samples.length} play(s) after one warm-up (median min max)`);
  table(`preview, Play -> play() resolved            ${spread(fixture.samples.map((s) => s.p.opened))}`);
  table(`preview, Play -> game page loading          ${spread(fixture.samples.map((s) => s.p.loading))}`);
  table(`preview, Play -> first frame                ${spread(fixture.samples.map((s) => s.p.frame))}`);
  table(`nginx window, open -> game page loading     ${spread(fixture.samples.map((s) => s.b.loading))}`);
  table(`nginx window, open -> first frame           ${spread(fixture.samples.map((s) => s.b.frame))}`);
  table(`10 MB game, Play -> play() resolved         ${spread(large.samples.map((s) => s.p.opened))}`);
  table(`10 MB game, Play -> game page loading       ${spread(large.samples.map((s) => s.p.loading))}`);
  table(`10 MB game, Play -> first frame             ${spread(large.samples.map((s) => s.p.frame))}`);
  table(`build (in the host's page): ${ms(median(fixture.buildMs))} ms, the 10 MB game ${ms(median(large.buildMs))} ms`);
  console.log(`desktop preview: first frame / nginx window: ${pairRatio.toFixed(2)} (goal <= 1.2)`);
  console.log(`desktop preview: 10 MB game, Play to its page loading / 1 s: ${(largeLoading / 1000).toFixed(2)} (goal < 1)`);
  if (options.ratios) return;

  const browser = await browserRoad(options.runs);
  console.log(`previewBench (browser): build-project in preview mode, ${options.runs} play(s) after one warm-up`);
  console.log(`service worker popup, Play -> first frame  ${spread(browser.frames)}   (build ${ms(browser.buildMs)} ms)`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
