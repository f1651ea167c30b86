// The browser side of the benchmarks that run in Chromium: Vite's development server over
// the repository (the editor's code as the editor has it) and Debian's Chromium, headless,
// through playwright-core, opened on one page of the repository.
//
// The server's dependencies are bundled afresh before any page is opened (two seconds on a
// quiet machine), from a scan of every bench page and every editor module, into a cache of
// the benchmarks' own: a cache left from an earlier run may lack a module imported since,
// and the server does not scan again while its cache looks current. Left to find them
// while a page loads, the server bundles again whenever a module brings one it has not seen,
// and then answers "504 (Outdated Optimize Dep)" for every module that was already asked
// for: with no hot reload here the page never recovers. That happened on a fresh checkout
// (an empty cache) and on a loaded machine (the page asked for modules so slowly that the
// server took its first load for finished).
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build, createServer, preview } from 'vite';

export const repoRoot = fileURLToPath(new URL('..', import.meta.url));

// Every module a bench page can load, so the scan finds every dependency the editor imports,
// also the ones a lazily opened window brings.
const SCANNED = ['index.html', 'bench/*/*.html', 'editor/**/*.{ts,vue}', '!editor/**/*.test.ts', '!editor/**/testing/**'];
// How long a page may take to say it is ready; a fresh cache and a loaded machine are slow.
const READY_MS = 120000;

/** Waits until the server's dependency bundle is written, so no page request waits on it or outdates it. */
async function dependenciesBundled(server) {
  const optimizer = server.environments.client.depsOptimizer;
  if (!optimizer) return;
  await optimizer.scanProcessing;
  await Promise.all(optimizer.metadata.depInfoList.map((dep) => dep.processing));
}

/** The requests a page got no answer for, for the message when it never gets ready. */
export function watchFailures(page) {
  const failures = [];
  page.on('console', (message) => { if (message.type() === 'error') console.error(`page: ${message.text()}`); });
  page.on('pageerror', (error) => failures.push(`script error: ${error.message}`));
  page.on('response', (response) => { if (response.status() >= 400) failures.push(`${response.status()} ${response.statusText()} ${new URL(response.url()).pathname}`); });
  page.on('requestfailed', (request) => failures.push(`failed ${new URL(request.url()).pathname}: ${request.failure()?.errorText ?? ''}`));
  return failures;
}

function notReady(pagePath, failures, error) {
  const shown = failures.slice(0, 5).join('; ');
  const more = failures.length > 5 ? ` and ${failures.length - 5} more` : '';
  return new Error(`benchBrowser: ${pagePath} did not get ready (${error.message.split('\n')[0]}); ${failures.length ? `${shown}${more}` : 'every request was answered'}`);
}

/**
 * Vite's development server over the repository, listening on a loopback port, its
 * dependencies bundled; answers its address (ending in "/") and how to close it.
 */
export async function startBenchServer() {
  const server = await createServer({
    root: repoRoot, configFile: `${repoRoot}vite.config.ts`, logLevel: 'warn', clearScreen: false,
    // Beside the editor's own cache, so a cache the editor's server filled from fewer modules is never taken for this one.
    cacheDir: '.vite-cache/bench',
    server: { host: '127.0.0.1', port: 0, hmr: false, watch: null },
    optimizeDeps: { entries: SCANNED, force: true },
  });
  try {
    await server.listen();
    await dependenciesBundled(server);
  } catch (e) {
    await server.close();
    throw e;
  }
  return { url: `http://127.0.0.1:${server.httpServer.address().port}/`, close: () => server.close() };
}

// Set by bench/run.mjs to the server it started for all of its benchmarks, whose modules then
// stay transformed from one benchmark's page to the next.
const SHARED_SERVER = 'KORVEL_BENCH_SERVER';

/** Runs `work` with the server of every page opened meanwhile in this process and the processes it starts. */
export async function withSharedBenchServer(work) {
  const server = await startBenchServer();
  process.env[SHARED_SERVER] = server.url;
  try {
    return await work();
  } finally {
    delete process.env[SHARED_SERVER];
    await server.close();
  }
}

/**
 * `pagePath` built as the editor is built for the author (the production build of the
 * editor's own configuration, with the page as its entry) and served by Vite's preview
 * server; answers its address (ending in "/") and how to close it.
 */
export async function startBuiltPageServer(pagePath) {
  const configFile = `${repoRoot}vite.config.ts`;
  const outDir = join(repoRoot, '.vite-cache', 'bench-built', pagePath.replace(/\W+/g, '_'));
  // Errors only: the interface fonts are named by their address under public/, which the
  // build reports as left for the page to resolve, as it does.
  await build({
    root: repoRoot, configFile, logLevel: 'error', clearScreen: false,
    build: { outDir, emptyOutDir: true, rolldownOptions: { input: join(repoRoot, pagePath) } },
  });
  const server = await preview({
    root: repoRoot, configFile, logLevel: 'error', clearScreen: false,
    build: { outDir }, preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false },
  });
  return { url: `http://127.0.0.1:${server.httpServer.address().port}/`, close: () => server.close() };
}

/** Debian's Chromium (or KORVEL_CHROMIUM), headless, as every benchmark page is opened in. */
export function launchBenchChromium() {
  const executablePath = process.env.KORVEL_CHROMIUM
    || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

/**
 * The editor's page as `scripts/build editor-page` puts it in dist/ (built there first unless it
 * is up to date with the checkout; what the build says goes to standard error), served by
 * Vite's preview server; answers its address (ending in "/") and how to close it.
 */
export async function startEditorPageServer() {
  execFileSync(join(repoRoot, 'scripts', 'build'), ['editor-page'], { cwd: repoRoot, stdio: ['ignore', 2, 2] });
  const server = await preview({
    root: repoRoot, configFile: `${repoRoot}vite.config.ts`, logLevel: 'error', clearScreen: false,
    build: { outDir: join(repoRoot, 'dist') }, preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false },
  });
  return { url: `http://127.0.0.1:${server.httpServer.address().port}/`, close: () => server.close() };
}

/**
 * Opens `pagePath` (from the repository root) once its body says data-ready="true": from the
 * development server, or, with `built`, from the production build of the page, as an author's
 * editor runs it.
 */
export async function openBenchPage(pagePath, { built = false } = {}) {
  const shared = built ? null : process.env[SHARED_SERVER];
  const server = shared ? null : built ? await startBuiltPageServer(pagePath) : await startBenchServer();
  let browser;
  const close = async () => {
    await browser?.close();
    await server?.close();
  };
  try {
    browser = await launchBenchChromium();
    const context = await browser.newContext();
    const page = await context.newPage();
    const failures = watchFailures(page);
    // A script error before the page is ready is one it does not get over (a module that
    // fails to load, a step that throws): the wait ends there.
    let scriptError;
    const broken = new Promise((_resolve, reject) => { scriptError = reject; });
    broken.catch(() => {});
    page.on('pageerror', scriptError);
    try {
      await page.goto(`${shared ?? server.url}${pagePath}`, { timeout: READY_MS });
      await Promise.race([page.waitForSelector('body[data-ready="true"]', { state: 'attached', timeout: READY_MS }), broken]);
    } catch (error) {
      throw notReady(pagePath, failures, error);
    } finally {
      page.off('pageerror', scriptError);
    }
    return { context, page, close };
  } catch (e) {
    await close();
    throw e;
  }
}
