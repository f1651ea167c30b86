// The desktop preview's ratios for bench/run.mjs. The test host needs a display: without
// one, this runs itself again on a virtual one with its own session bus, whose services
// may print on standard output too; only the ratio lines are passed on there.
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

if (process.env.DISPLAY) {
  const { main } = await import('./run.mjs');
  await main(['--ratios', ...process.argv.slice(2)]);
} else {
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1600x1000x24', 'dbus-run-session', '--',
    process.execPath, fileURLToPath(import.meta.url), ...process.argv.slice(2)], { stdio: ['ignore', 'pipe', 'inherit'], encoding: 'utf8' });
  for (const line of (run.stdout ?? '').split('\n').filter(Boolean)) {
    (/^[^:]+: .+ \(goal [^)]+\)$/.test(line) ? process.stdout : process.stderr).write(`${line}\n`);
  }
  process.exitCode = run.status ?? 1;
}
