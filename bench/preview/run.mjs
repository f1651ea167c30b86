// Time from the preview call to the game's first frame, for tests/fixtures/build-project
// built in preview mode: on the desktop road (the test host under the current display:
// the preview folder, start_game_preview, the "game-preview" window) and on the browser
// road (Chromium through playwright-core: the service worker's cache, a popup).
// Both drive the desktop tests' harness page (tests/desktop/harness). Not a test.
//
//   xvfb-run -a -s '-screen 0 1600x1000x24' dbus-run-session -- node bench/preview/run.mjs [--runs N]
import { execFileSync, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = fileURLToPath(new URL('../..', import.meta.url));
const harnessDir = join(root, 'build/desktop-harness-dist');
const options = { runs: 5, host: join(root, 'build/tests/desktop/korvel-test-host') };
for (let i = 2; i < process.argv.length; i += 2) {
  const [key, value] = [process.argv[i], process.argv[i + 1]];
  if (key === '--runs' && Number.isInteger(Number(value)) && Number(value) > 0) options.runs = Number(value);
  else if (key === '--host' && value) options.host = value;
  else throw new Error(`previewBench: unknown or bad argument ${key} ${value ?? ''}`);
}
if (!existsSync(join(harnessDir, 'index.html'))) throw new Error('previewBench: no harness build; run scripts/build first');

// In the game's page: once `selector` matches, the time (ms since the epoch) of the
// next frame; false before. The first frame is the runtime's stage (#game) drawn; the
// start scene follows once the runtime's first scene switch has faded its curtain.
const FIRST_FRAME = '#game';
const START_SCENE = '#scene-container > div';
const frameOnce = (selector) => `
if (!document.querySelector(${JSON.stringify(selector)})) return false;
return performance.timeOrigin + await new Promise((resolve) => requestAnimationFrame(resolve));`;

// The probe script the test host runs in its harness page: one warm-up, then `runs` plays.
const desktopScript = (runs) => `
for (let i = 0; i < 400 && !window.desktopHarness; i++) await new Promise((r) => setTimeout(r, 25));
const h = window.desktopHarness;
try {
  const built = performance.now();
  const zip = await h.buildFixtureGame();
  const buildMs = performance.now() - built;
  const options = { title: 'Preview Bench', width: 640, height: 360 };
  const samples = [];
  let lastUri = '';
  for (let run = 0; run <= ${runs}; run++) {
    const start = performance.timeOrigin + performance.now();
    await h.play(zip, options);
    const index = await h.waitFor(async () => {
      const found = (await h.hostWindows()).findIndex((v) => v.uri.startsWith('http://127.0.0.1:') && v.uri !== lastUri);
      return found < 0 ? null : found;
    }, 20000, 5).catch((e) => { throw new Error('no new preview window: ' + e.message); });
    lastUri = (await h.hostWindows())[index].uri;
    const when = (body, what) => h.waitFor(() => h.runInWindow(index, body).catch(() => false), 20000, 5)
      .catch((e) => { throw new Error('no ' + what + ': ' + e.message); });
    const frame = await when(${JSON.stringify(frameOnce(FIRST_FRAME))}, 'first frame');
    const scene = await when(${JSON.stringify(frameOnce(START_SCENE))}, 'start scene');
    if (run > 0) samples.push({ frame: frame - start, scene: scene - start });
  }
  return JSON.stringify({ buildMs, samples });
} catch (error) {
  return JSON.stringify({ error: String(error) });
}`;

async function desktopRoad(runs) {
  if (!existsSync(options.host)) throw new Error(`previewBench: no test host at ${options.host}; run scripts/build first`);
  if (!process.env.DISPLAY) throw new Error('previewBench: the desktop road needs a display; run under xvfb-run');
  const work = await mkdtemp(join(tmpdir(), 'korvel-preview-bench-'));
  try {
    await writeFile(join(work, 'probe.js'), desktopScript(runs));
    const env = {
      ...process.env, HOME: work, TMPDIR: work, XDG_DATA_HOME: join(work, 'data'), XDG_CACHE_HOME: join(work, 'cache'),
      KORVEL_SHELL_PROBE: join(work, 'report.json'), KORVEL_SHELL_PROBE_SCRIPT: join(work, 'probe.js'),
    };
    const host = spawn(options.host, [], { env, stdio: ['ignore', 'ignore', 'inherit'] });
    const code = await new Promise((resolve) => host.on('exit', resolve));
    if (code !== 0) throw new Error(`previewBench: the test host ended with ${code}`);
    const page = JSON.parse(await readFile(join(work, 'report.json'), 'utf8')).page;
    if (!page || page.error) throw new Error(`previewBench: desktop road failed: ${page?.error ?? 'no report'}`);
    return page;
  } finally {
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

/** Polls the popup's page until `selector` shows; answers the time of the next frame. */
async function waitInPopup(popup, selector) {
  const deadline = Date.now() + 20000;
  while (Date.now() < deadline) {
    // A page that is still navigating throws; it is simply not there yet.
    const shown = await popup.evaluate(`(async () => {${frameOnce(selector)}})()`).catch(() => false);
    if (shown) return shown;
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
  throw new Error(`previewBench: ${selector} did not show in the popup within 20 s`);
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
    const samples = [];
    for (let run = 0; run <= runs; run++) {
      const [popup, start] = await Promise.all([
        page.waitForEvent('popup'),
        page.evaluate(async () => {
          const start = performance.timeOrigin + performance.now();
          await window.desktopHarness.play(window.benchZip, { title: 'Preview Bench', width: 640, height: 360 }, 'popup');
          return start;
        }),
      ]);
      const frame = await waitInPopup(popup, FIRST_FRAME);
      const scene = await waitInPopup(popup, START_SCENE);
      if (run > 0) samples.push({ frame: frame - start, scene: scene - start });
      await popup.close();
    }
    return { buildMs, samples };
  } finally {
    await browser.close();
    await server.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const ms = (value) => value.toFixed(0).padStart(6);

const desktop = await desktopRoad(options.runs);
const browser = await browserRoad(options.runs);
console.log(`previewBench: build-project in preview mode, median of ${options.runs} play(s) after one warm-up`);
console.log('                            build   play -> first frame (median min max)   play -> start scene (median min max)');
for (const [name, result] of [['desktop (test host)', desktop], ['browser (service worker)', browser]]) {
  const spread = (values) => `${ms(median(values))} ${ms(Math.min(...values))} ${ms(Math.max(...values))}`;
  const frames = result.samples.map((s) => s.frame);
  const scenes = result.samples.map((s) => s.scene);
  console.log(`${name.padEnd(24)}  ${ms(result.buildMs)} ms       ${spread(frames)} ms                ${spread(scenes)} ms`);
}
