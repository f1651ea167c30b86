// nginx as a plain process for the benchmarks' baselines: its own configuration, pid,
// logs and temporary files in the benchmark's folder, one worker, no caching by the
// browser, on a loopback port the system had free.
import { spawn } from 'node:child_process';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { join } from 'node:path';

export const freePort = () => new Promise((resolvePort) => {
  const probe = createServer().listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => resolvePort(port)); });
});

/** Serves `root` (which may not exist yet) with its files in `work`; answers its port and how to stop it. */
export async function startNginx(work, root) {
  const port = await freePort();
  const conf = join(work, 'nginx.conf');
  await writeFile(conf, `daemon off; worker_processes 1; pid ${work}/nginx.pid; error_log ${work}/error.log;
events { worker_connections 256; }
http { access_log off; include /etc/nginx/mime.types; client_body_temp_path ${work}/tmp; proxy_temp_path ${work}/tmp;
  fastcgi_temp_path ${work}/tmp; uwsgi_temp_path ${work}/tmp; scgi_temp_path ${work}/tmp;
  server { listen 127.0.0.1:${port}; root ${root}; location / { add_header Cache-Control no-store; } } }`);
  await mkdir(join(work, 'tmp'), { recursive: true });
  const nginx = spawn('/usr/sbin/nginx', ['-c', conf, '-p', work, '-e', join(work, 'error.log')], { stdio: ['ignore', 'ignore', 'inherit'] });
  for (let i = 0; i < 100; i++) {
    // Any answer, a 404 included, says it is listening.
    const up = await fetch(`http://127.0.0.1:${port}/`).then(() => true, () => false);
    if (up) return { port, stop: () => nginx.kill() };
    await new Promise((r) => setTimeout(r, 50));
  }
  nginx.kill();
  const log = await readFile(join(work, 'error.log'), 'utf8').catch(() => '');
  throw new Error(`nginx did not start: ${log.split('\n')[0]}`);
}
