import { createServer, type ViteDevServer } from 'vite';
import type { AddressInfo } from 'node:net';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';

export interface ViteServer {
  url: string;
  close(): Promise<void>;
}

const repoRoot = resolve(fileURLToPath(new URL('../../..', import.meta.url)));

/**
 * Starts Vite's dev server over the repository on 127.0.0.1 with a port the system picks,
 * so a browser test can open a test page under tests/e2e/pages/ that imports editor modules.
 */
export async function startVite(): Promise<ViteServer> {
  const server: ViteDevServer = await createServer({
    root: repoRoot,
    configFile: resolve(repoRoot, 'vite.config.ts'),
    logLevel: 'warn',
    clearScreen: false,
    server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false, watch: null },
    // Scanning the test pages up front bundles their dependencies before the first request,
    // so Vite never reloads a page half-way through a test after discovering a new one.
    optimizeDeps: { entries: ['index.html', 'tests/e2e/pages/*.html'] },
  });
  await server.listen();
  const address = server.httpServer?.address() as AddressInfo | null;
  if (!address || typeof address === 'string') {
    await server.close();
    throw new Error('viteServer: the dev server did not report a port');
  }
  return {
    url: `http://127.0.0.1:${address.port}/`,
    close: () => server.close(),
  };
}
