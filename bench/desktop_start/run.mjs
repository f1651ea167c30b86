// The desktop host's cold start against a bare web view: from spawning the program to the
// first paint of the hub's first element, as the page's own clock has it. The host is the
// release start-up with the shell's probe (korvel-probe-host, built by scripts/build; the
// release korvel carries no probe), the baseline a WebKitGTK window of our own
// (korvel-bare-webview, this folder) showing a page with only that element. Every start
// gets fresh storage and caches (XDG_DATA_HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME in a
// temporary folder), one warm-up each, then interleaved pairs; the ratio is the median of
// the per-pair ratios. Needs a display: run under xvfb-run, or through ratios.mjs.
//
//   node bench/desktop_start/run.mjs [--runs N] [--ratios] [--short]
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { runToEnd } from '../benchHost.mjs';
import { benchArgs, interleavedPairs, median } from '../benchRounds.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const repoRoot = join(here, '../..');
const pageReady = join(here, 'pageReady.js');
// A start that takes longer than this has hung.
const LIMIT_MS = 60000;

// Builds the baseline program in the regular build folder, with the benchmarks added.
function buildBaseline(build) {
  execFileSync('cmake', ['-S', repoRoot, '-B', build, `-DCMAKE_PROJECT_INCLUDE=${join(repoRoot, 'bench/preview_server/add_bench.cmake')}`], { stdio: ['ignore', 'ignore', 'inherit'] });
  execFileSync('cmake', ['--build', build, '--target', 'korvel-bare-webview'], { stdio: ['ignore', 'ignore', 'inherit'] });
}

// Runs one program to its end with storage of its own; its answer comes from `read`.
async function start(work, command, args, env, read) {
  const home = await mkdtemp(join(work, 'start-'));
  const spawned = Date.now();
  const { child, ended } = runToEnd(command, args, {
    env: { ...process.env, ...env(home), XDG_DATA_HOME: join(home, 'data'), XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config') },
    stdio: ['ignore', 'pipe', 'pipe'],
  }, LIMIT_MS);
  let out = '';
  let err = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { err += chunk; });
  const status = await ended;
  if (status !== 0) throw new Error(`desktopStart: ${command} ended with ${status}: ${err.trim().split('\n').slice(-3).join(' | ')}`);
  const page = await read(home, out);
  await rm(home, { recursive: true, force: true });
  if (!page.hub || page.paint == null) throw new Error(`desktopStart: ${command} showed no hub: ${JSON.stringify(page)}`);
  return { ready: page.paint - spawned, navigation: page.origin - spawned };
}

export async function main(args) {
  const { runs, ratiosOnly, short } = benchArgs(args, 'desktopStart', { runs: 9 }, { runs: 1 });
  if (!process.env.DISPLAY) throw new Error('desktopStart: needs a display; run under xvfb-run or through ratios.mjs');
  const build = process.env.KORVEL_BUILD || join(repoRoot, 'build');
  const host = join(build, 'src/korvel-probe-host');
  if (!existsSync(host)) throw new Error(`desktopStart: no ${host}; run scripts/build first`);
  buildBaseline(build);
  const bare = join(build, 'korvel-bare-webview');
  const work = await mkdtemp(join(tmpdir(), 'korvel-desktop-start-bench-'));
  try {
    const editor = () => start(work, host, [], (home) => ({ KORVEL_SHELL_PROBE: join(home, 'probe.json'), KORVEL_SHELL_PROBE_SCRIPT: pageReady }),
      async (home) => {
        const { page } = JSON.parse(await readFile(join(home, 'probe.json'), 'utf8'));
        return typeof page === 'string' ? JSON.parse(page) : page;
      });
    const baseline = () => start(work, bare, [pageReady], () => ({}), async (home, out) => JSON.parse(out));
    if (!short) {
      await editor();
      await baseline();
    }
    const pairs = await interleavedPairs(runs, editor, baseline);
    if (!ratiosOnly) {
      const line = (name, key) => `${name}   spawn -> navigation median ${median(pairs.map((p) => p[key].navigation)).toFixed(0)} ms, spawn -> hub painted median ${median(pairs.map((p) => p[key].ready)).toFixed(0)} ms`;
      console.log(`desktopStart: ${runs} interleaved pair(s)${short ? '' : ' after one warm-up each'}, fresh storage per start`);
      console.log(line('korvel (probe host)', 'a'));
      console.log(line('bare web view      ', 'b'));
    }
    console.log(`desktop start: hub painted / bare web view: ${median(pairs.map(({ a, b }) => a.ready / b.ready)).toFixed(2)} (goal <= 1.15)`);
    // The host's own part: the start until its page begins to load, where the page's work is not in it.
    console.log(`desktop start: spawn to navigation / bare web view: ${median(pairs.map(({ a, b }) => a.navigation / b.navigation)).toFixed(2)} (goal informative)`);
  } finally {
    await rm(work, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
