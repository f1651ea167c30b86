// The build benchmark in Debian's Chromium, where the editor builds: Vite's development
// server gives the page the build code as the editor has it (TypeScript, the runtime
// templates as raw text, the build workers), playwright-core drives the page.
//
//   node bench/build/run.mjs [--runs N] [--scenes N] [--nodes N] [--ratios] [--short]
//
// --ratios prints only the ratio lines (the form bench/run.mjs collects).
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { benchArgs } from '../benchRounds.mjs';

export async function main(args) {
  const { ratiosOnly, short, ...settings } = benchArgs(args, 'buildBench', { runs: 3, scenes: 200, nodes: 50 }, { runs: 1, scenes: 4, nodes: 5 });
  const { page, close } = await openBenchPage('bench/build/buildBench.html');
  try {
    const report = await page.evaluate((s) => window.runBuildBenchmark(s), { ...settings, warmUp: !short });
    if (!ratiosOnly) for (const line of report.lines) console.log(line);
    for (const r of report.ratios) console.log(`${r.name}: ${r.value.toFixed(2)} (goal ${r.goal})`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
