import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { serveFolder, type StaticServer } from './staticServer';
import { E2E_PAGES_OUT } from '../vite.pages.config';

export type ViteServer = StaticServer;

const repoRoot = resolve(fileURLToPath(new URL('../../..', import.meta.url)));

/**
 * Serves the test pages under tests/e2e/pages/ (built once for the whole run) on 127.0.0.1
 * with a port the system picks; a page is at `${url}tests/e2e/pages/<name>.html`.
 */
export function startVite(): Promise<ViteServer> {
  return serveFolder(resolve(repoRoot, E2E_PAGES_OUT));
}
