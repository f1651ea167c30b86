// A desktop program run to its end for a benchmark, the web engine's own processes included:
// the engine's network and web processes outlive the window's program for a moment and
// still write its storage, so a folder removed as soon as the program ends can be written
// into while it is being removed.
import { spawn } from 'node:child_process';

const GROUP_GRACE_MS = 5000;

const groupAlive = (pid) => {
  try {
    process.kill(-pid, 0);
    return true;
  } catch (error) {
    if (error.code === 'ESRCH') return false;
    throw error;
  }
};

/** Kills what is left of the group `pid` leads; a group already gone is no error. */
function killGroup(pid) {
  try {
    process.kill(-pid, 'SIGKILL');
  } catch (error) {
    if (error.code !== 'ESRCH') throw error;
  }
}

/**
 * Waits for every process of the group `pid` leads to end; those left after the grace are
 * killed, and one that cannot be reaped (no reaper in a container) is not waited for beyond a
 * second more.
 */
async function groupEnded(pid) {
  const killAt = Date.now() + GROUP_GRACE_MS;
  const giveUpAt = killAt + 1000;
  let killed = false;
  while (groupAlive(pid) && Date.now() < giveUpAt) {
    if (!killed && Date.now() > killAt) {
      killGroup(pid);
      killed = true;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

/**
 * Spawns `command` in a process group of its own, with `options` as `spawn` takes them and
 * the whole group killed after `limitMs`. Answers its exit code (or the signal that ended
 * it) once the whole group has ended, with the child for reading its output while it runs.
 */
export function runToEnd(command, args, options, limitMs = Infinity) {
  const child = spawn(command, args, { ...options, detached: true });
  const timer = Number.isFinite(limitMs) ? setTimeout(() => killGroup(child.pid), limitMs) : null;
  const ended = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', (code, signal) => {
      if (timer) clearTimeout(timer);
      groupEnded(child.pid).then(() => resolve(code ?? signal), reject);
    });
  });
  return { child, ended };
}
