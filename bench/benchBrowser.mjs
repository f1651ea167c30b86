// The browser side of the benchmarks that run in Chromium: Vite's development server over
// the repository (the editor's code as the editor has it) and Debian's Chromium, headless,
// through playwright-core, opened on one page of the repository.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createServer } from 'vite';

export const repoRoot = fileURLToPath(new URL('..', import.meta.url));

/** Opens `pagePath` (from the repository root) once its body says data-ready="true". */
export async function openBenchPage(pagePath) {
  const server = await createServer({
    root: repoRoot, configFile: `${repoRoot}vite.config.ts`, logLevel: 'warn', clearScreen: false,
    server: { host: '127.0.0.1', port: 0, hmr: false, watch: null },
    optimizeDeps: { entries: [pagePath] },
  });
  await server.listen();
  const executablePath = process.env.KORVEL_CHROMIUM
    || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({
    executablePath, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const close = async () => {
    await browser.close();
    await server.close();
  };
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    page.on('console', (message) => { if (message.type() === 'error') console.error(`page: ${message.text()}`); });
    await page.goto(`http://127.0.0.1:${server.httpServer.address().port}/${pagePath}`);
    await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
    return { context, page, close };
  } catch (e) {
    await close();
    throw e;
  }
}
