// Runs every benchmark that reports ratios and prints one ratio per line, with the
// machine's load before and after (the ratios only mean something against it).
//
//   node bench/run.mjs [--short] [folder ...]
//
// A benchmark folder takes part by holding `ratios.mjs` (run with node) or `ratios.sh`
// (run with bash) that prints its ratios on standard output, one per line, in the form
// "<name>: <ratio> (goal <goal>)", and anything else on standard error.
//
// --short runs each folder's short mode instead (the script is given --short): one round at
// small sizes, which shows that the benchmark still loads and runs its steps; its figures mean
// nothing. The folders that start the desktop host are skipped, saying why, where no host is
// built for want of WebKitGTK (KORVEL_GUI off). The run ends with a non-zero status when a
// folder failed, and its last line names every folder that did.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { withSharedBenchServer } from './benchBrowser.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const short = args.includes('--short');
const wanted = args.filter((arg) => arg !== '--short');
const unknown = wanted.filter((arg) => arg.startsWith('-'));
if (unknown.length) throw new Error(`bench/run.mjs: unknown argument ${unknown.join(' ')}`);
const load = () => loadavg().map((n) => n.toFixed(2)).join(' ');

// The folders whose benchmark starts the desktop host or needs the program `korvel` built.
const DESKTOP_HOST = new Set(['desktop_start', 'install_size', 'preview']);

/** Why no desktop host can run here, or null when one is built (or could be: then its folder says what is missing). */
function noDesktopHost() {
  const build = process.env.KORVEL_BUILD || join(here, '..', 'build');
  const cache = existsSync(join(build, 'CMakeCache.txt')) ? readFileSync(join(build, 'CMakeCache.txt'), 'utf8') : null;
  if (cache !== null) return /^KORVEL_GUI:BOOL=OFF$/m.test(cache) ? `${build} is built without the desktop host (KORVEL_GUI off)` : null;
  const webkit = spawnSync('pkg-config', ['--exists', 'webkit2gtk-4.1'], { stdio: 'ignore' }).status === 0;
  return webkit ? null : 'no WebKitGTK (webkit2gtk-4.1) here, so scripts/build builds no desktop host (KORVEL_GUI off)';
}

/**
 * Runs one folder's script: its ratio lines go to standard output, everything else to standard
 * error, of which the last error line is kept for the summary. Alone, a folder's lines pass
 * through as they come; beside others (`held`), they are kept and shown whole when it ends.
 */
function runFolder(command, args, held = false) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    const kept = [];
    const out = (stream) => (chunk) => (held ? kept.push([stream, chunk]) : stream.write(chunk));
    let error = '';
    let partial = '';
    child.stdout.on('data', out(process.stdout));
    child.stderr.on('data', (chunk) => {
      out(process.stderr)(chunk);
      const lines = (partial + chunk).split('\n');
      partial = lines.pop() ?? '';
      for (const line of lines) if (/^\w*Error\b/.test(line)) error = line.trim();
    });
    child.on('error', (e) => { error = e.message; });
    child.on('close', (code, signal) => {
      if (/^\w*Error\b/.test(partial)) error = partial.trim();
      for (const [stream, chunk] of kept) stream.write(chunk);
      resolve({ status: code ?? signal, error });
    });
  });
}

const folders = readdirSync(here, { withFileTypes: true }).filter((e) => e.isDirectory()).map((e) => e.name).sort()
  .filter((folder) => !wanted.length || wanted.includes(folder))
  .map((folder) => ({ folder, runner: ['ratios.mjs', 'ratios.sh'].map((name) => join(here, folder, name)).find(existsSync) }))
  .filter(({ runner }) => runner);
const missing = wanted.filter((name) => !folders.some(({ folder }) => folder === name));
if (missing.length) throw new Error(`bench/run.mjs: no benchmark folder with ratios.mjs or ratios.sh: ${missing.join(', ')}`);

// A measuring run takes the folders in turn, so that no benchmark's figures carry another's load.
// The short mode's figures mean nothing, so its folders run side by side, one per two cores, but
// for those that configure and build in the build folder: two builds there at once would trip
// over each other, so those take their turns in one line of their own.
const sideBySide = short ? Math.max(1, Math.floor(cpus().length / 2)) : 1;
const BUILDS_IN_THE_BUILD_FOLDER = new Set(['desktop_start', 'escape_fuzz', 'install_size', 'native']);

/** Runs the folders, `sideBySide` lines of them at a time; answers those that failed. */
async function runAll() {
  const failed = [];
  const skipHost = short ? noDesktopHost() : null;
  async function runOne({ folder, runner }) {
    if (skipHost && DESKTOP_HOST.has(folder)) {
      console.log(`${folder}: skipped, ${skipHost}`);
      return;
    }
    const started = performance.now();
    const [command, args] = runner.endsWith('.mjs') ? [process.execPath, [runner]] : ['bash', [runner]];
    const run = await runFolder(command, short ? [...args, '--short'] : args, sideBySide > 1);
    if (run.status !== 0) {
      failed.push(folder);
      console.log(`${folder}: failed (exit ${run.status})${run.error ? `: ${run.error}` : ''}`);
    } else if (short) {
      console.log(`${folder}: ran in ${((performance.now() - started) / 1000).toFixed(1)} s`);
    }
  }
  const lines = sideBySide > 1
    ? [folders.filter(({ folder }) => BUILDS_IN_THE_BUILD_FOLDER.has(folder)),
      ...folders.filter(({ folder }) => !BUILDS_IN_THE_BUILD_FOLDER.has(folder)).map((one) => [one])]
    : [folders];
  async function runLines() {
    for (let line = lines.shift(); line; line = lines.shift()) {
      for (const one of line) await runOne(one);
    }
  }
  await Promise.all(Array.from({ length: sideBySide }, runLines));
  return failed.sort();
}

console.log(`machine: ${cpus().length} cores, load average ${load()} (1, 5, 15 min)`);
const started = performance.now();
// The benchmarks whose folder holds a page open it from one development server, started once.
const servesPages = folders.some(({ folder }) => readdirSync(join(here, folder)).some((name) => name.endsWith('.html')));
const failed = servesPages ? await withSharedBenchServer(runAll) : await runAll();
console.log(`machine: load average ${load()} after the runs`);
if (short) {
  const took = `${((performance.now() - started) / 1000).toFixed(0)} s`;
  console.log(failed.length ? `short run: failed in ${failed.join(', ')} (${took})` : `short run: every folder ran (${took})`);
}
process.exitCode = failed.length ? 1 : 0;
