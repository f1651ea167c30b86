// Runs every benchmark that reports ratios and prints one ratio per line, with the
// machine's load before and after (the ratios only mean something against it).
//
//   node bench/run.mjs [folder ...]
//
// A benchmark folder takes part by holding `ratios.mjs` (run with node) or `ratios.sh`
// (run with bash) that prints its ratios on standard output, one per line, in the form
// "<name>: <ratio> (goal <goal>)", and anything else on standard error.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const wanted = process.argv.slice(2);
const load = () => loadavg().map((n) => n.toFixed(2)).join(' ');

/**
 * Runs one folder's script: its ratio lines pass through on standard output, everything else
 * on standard error as it comes, of which the last error line is kept for the summary.
 */
function runFolder(command, args) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let error = '';
    let partial = '';
    child.stdout.pipe(process.stdout, { end: false });
    child.stderr.on('data', (chunk) => {
      process.stderr.write(chunk);
      const lines = (partial + chunk).split('\n');
      partial = lines.pop() ?? '';
      for (const line of lines) if (/^\w*Error\b/.test(line)) error = line.trim();
    });
    child.on('error', (e) => { error = e.message; });
    child.on('close', (code, signal) => {
      if (/^\w*Error\b/.test(partial)) error = partial.trim();
      resolve({ status: code ?? signal, error });
    });
  });
}

console.log(`machine: ${cpus().length} cores, load average ${load()} (1, 5, 15 min)`);
let failed = 0;
for (const folder of readdirSync(here, { withFileTypes: true }).filter((e) => e.isDirectory()).map((e) => e.name).sort()) {
  if (wanted.length && !wanted.includes(folder)) continue;
  const runner = ['ratios.mjs', 'ratios.sh'].map((name) => join(here, folder, name)).find(existsSync);
  if (!runner) continue;
  const [command, args] = runner.endsWith('.mjs') ? [process.execPath, [runner]] : ['bash', [runner]];
  const run = await runFolder(command, args);
  if (run.status !== 0) {
    failed++;
    // The ratios it measured are above it; the error it stopped on says why.
    console.log(`${folder}: failed (exit ${run.status})${run.error ? `: ${run.error}` : ''}`);
  }
}
console.log(`machine: load average ${load()} after the runs`);
process.exitCode = failed ? 1 : 0;
