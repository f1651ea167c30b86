// scripts/run on a machine without a display: the browser editor's address is printed once
// the server answers there, and the server ends with the command, however it is stopped.
import { spawn, type ChildProcess } from 'node:child_process';
import { get } from 'node:http';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';

const repository = fileURLToPath(new URL('../..', import.meta.url));

/** A port nothing listens on now. */
function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer().once('error', reject).listen(0, '127.0.0.1', () => {
      const { port } = server.address() as { port: number };
      server.close(() => resolve(port));
    });
  });
}

/** The status of one request to the address, or the connection's error code. */
function request(url: string): Promise<number | string> {
  return new Promise((resolve) => {
    get(url, (response) => {
      response.resume();
      resolve(response.statusCode ?? 0);
    }).on('error', (error: NodeJS.ErrnoException) => resolve(error.code ?? error.message));
  });
}

let run: ChildProcess | undefined;

afterEach(() => {
  if (run?.exitCode === null && run.signalCode === null) run.kill('SIGKILL');
  run = undefined;
});

/** Starts scripts/run without a display and resolves with the address it prints. */
function startRun(port: number): Promise<string> {
  const env: NodeJS.ProcessEnv = { ...process.env, KORVEL_PORT: String(port) };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  run = spawn('scripts/run', [], { cwd: repository, env, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  run.stderr!.on('data', (chunk: Buffer) => { output += chunk.toString(); });
  return new Promise((resolve, reject) => {
    run!.stdout!.on('data', (chunk: Buffer) => {
      output += chunk.toString();
      const address = /Korvel editor: (http:\/\/127\.0\.0\.1:\d+\/)/.exec(output)?.[1];
      if (address) resolve(address);
    });
    run!.once('exit', (code) => reject(new Error(`runCommand: scripts/run ended (${code}) before its address: ${output}`)));
  });
}

function ended(child: ChildProcess): Promise<void> {
  return child.exitCode !== null || child.signalCode !== null
    ? Promise.resolve()
    : new Promise((resolve) => child.once('exit', () => resolve()));
}

describe('scripts/run without a display', () => {
  it.each(['SIGTERM', 'SIGINT'] as const)('serves the editor at the address it prints, and stops serving on %s', async (signal) => {
    const port = await freePort();
    const address = await startRun(port);
    expect(address).toBe(`http://127.0.0.1:${port}/`);
    // The first request after the address is shown is answered, not refused.
    await expect(request(address)).resolves.toBe(200);

    run!.kill(signal);
    await ended(run!);
    // Nothing is left holding the port: a connection is refused at once.
    await expect.poll(() => request(address)).toBe('ECONNREFUSED');
  });
});
