// The desktop start benchmark's ratio for bench/run.mjs. The programs need a display:
// without one, this runs itself again on a virtual one with its own session bus, whose
// services may print on standard output too; only the ratio lines are passed on there.
// Without a display and without xvfb-run it says it was skipped.
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const hasXvfb = () => spawnSync('sh', ['-c', 'command -v xvfb-run && command -v dbus-run-session'], { stdio: 'ignore' }).status === 0;

if (process.env.DISPLAY) {
  const { main } = await import('./run.mjs');
  await main(['--ratios', ...process.argv.slice(2)]);
} else if (!hasXvfb()) {
  console.log('desktop start: skipped, no display and no xvfb-run');
} else {
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1600x1000x24', 'dbus-run-session', '--',
    process.execPath, fileURLToPath(import.meta.url), ...process.argv.slice(2)], { stdio: ['ignore', 'pipe', 'inherit'], encoding: 'utf8' });
  for (const line of (run.stdout ?? '').split('\n').filter(Boolean)) {
    (/^[^:]+: .+ \(goal [^)]+\)$/.test(line) ? process.stdout : process.stderr).write(`${line}\n`);
  }
  process.exitCode = run.status ?? 1;
}
