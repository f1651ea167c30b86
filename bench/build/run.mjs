// The build benchmark in Debian's Chromium, where the editor builds: Vite's development
// server gives the page the build code as the editor has it (TypeScript, the runtime
// templates as raw text, the build workers), playwright-core drives the page.
//
//   node bench/build/run.mjs [--runs N] [--scenes N] [--nodes N] [--ratios]
//
// --ratios prints only the ratio lines (the form bench/run.mjs collects).
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { createServer } from 'vite';

export async function main(args) {
  const settings = { runs: 3, scenes: 200, nodes: 50 };
  let ratiosOnly = false;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--ratios') { ratiosOnly = true; continue; }
    const key = args[i].replace(/^--/, '');
    const value = Number(args[++i]);
    if (!(key in settings) || !Number.isInteger(value) || value < 1) throw new Error(`buildBench: unknown or bad argument ${args[i - 1]} ${args[i] ?? ''}`);
    settings[key] = value;
  }
  const root = fileURLToPath(new URL('../..', import.meta.url));
  const server = await createServer({
    root, configFile: `${root}vite.config.ts`, logLevel: 'warn', clearScreen: false,
    server: { host: '127.0.0.1', port: 0, hmr: false, watch: null },
    optimizeDeps: { entries: ['bench/build/buildBench.html'] },
  });
  await server.listen();
  const chromiumPath = process.env.KORVEL_CHROMIUM
    || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({
    executablePath: chromiumPath, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (message) => { if (message.type() === 'error') console.error(`page: ${message.text()}`); });
    const { port } = server.httpServer.address();
    await page.goto(`http://127.0.0.1:${port}/bench/build/buildBench.html`);
    await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
    const report = await page.evaluate((s) => window.runBuildBenchmark(s), settings);
    if (!ratiosOnly) for (const line of report.lines) console.log(line);
    for (const r of report.ratios) console.log(`${r.name}: ${r.value.toFixed(2)} (goal ${r.goal})`);
  } finally {
    await browser.close();
    await server.close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
