// The build benchmark in Debian's Chromium, where the editor builds: Vite's development
// server gives the page the build code as the editor has it (TypeScript, the runtime
// templates as raw text, the build workers), playwright-core drives the page.
//
//   node bench/build/run.mjs [--runs N] [--scenes N] [--nodes N] [--ratios]
//
// --ratios prints only the ratio lines (the form bench/run.mjs collects).
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';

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
  const { page, close } = await openBenchPage('bench/build/buildBench.html');
  try {
    const report = await page.evaluate((s) => window.runBuildBenchmark(s), settings);
    if (!ratiosOnly) for (const line of report.lines) console.log(line);
    for (const r of report.ratios) console.log(`${r.name}: ${r.value.toFixed(2)} (goal ${r.goal})`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
