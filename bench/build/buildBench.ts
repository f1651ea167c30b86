// Runs in the browser page buildBench.html: build times of the generated project against
// JSZip alone writing the same entries, and a production build with the build workers
// against the same build in the page's thread.
import { buildGame, defaultBuildEnvironment } from '../../editor/build/buildGame';
import type { BuildResult } from '../../editor/build/buildTypes';
import { inThreadTasks, type BuildTasks } from '../../editor/build/workers/buildTasks';
import { BuildWorkerPool, buildWorkerCount, createBuildWorker } from '../../editor/build/workers/workerPool';
import { archivedFiles, generateProject, median, memoryBackend, timeZipOnly, type ProjectFiles } from './benchProject';

export interface BenchSettings {
  runs: number;
  scenes: number;
  nodes: number;
}

export interface BenchReport {
  lines: string[];
  ratios: Array<{ name: string; value: number; goal: string }>;
}

async function timeBuild(files: ProjectFiles, previewMode: boolean, tasks: BuildTasks): Promise<{ ms: number; result: BuildResult }> {
  const start = performance.now();
  const result = await buildGame({ targetId: 'html-basic', projectName: 'Bench', backend: memoryBackend(files), previewMode }, { ...defaultBuildEnvironment, tasks });
  return { ms: performance.now() - start, result };
}

async function medianBuild(files: ProjectFiles, previewMode: boolean, tasks: BuildTasks, runs: number): Promise<{ ms: number; result: BuildResult }> {
  const warm = await timeBuild(files, previewMode, tasks);
  if (!warm.result.ok) throw new Error(`buildBench: build failed: ${warm.result.error}`);
  const times: number[] = [];
  for (let r = 0; r < runs; r++) times.push((await timeBuild(files, previewMode, tasks)).ms);
  return { ms: median(times), result: warm.result };
}

async function medianZip(zipBlob: Blob, runs: number): Promise<{ ms: number; entries: number }> {
  const entries = await archivedFiles(zipBlob);
  await timeZipOnly(entries);
  const times: number[] = [];
  for (let r = 0; r < runs; r++) times.push(await timeZipOnly(entries));
  return { ms: median(times), entries: entries.length };
}

export async function runBuildBenchmark(settings: BenchSettings): Promise<BenchReport> {
  const files = generateProject(settings);
  const workers = buildWorkerCount();
  const pool = new BuildWorkerPool(workers, createBuildWorker);
  // runtime.js carries two placeholders that builds leave empty, with a warning each time.
  const warn = console.warn;
  console.warn = (...args: unknown[]) => {
    if (!(typeof args[0] === 'string' && args[0].startsWith('[BuildManager] Unresolved token'))) warn(...args);
  };
  try {
    const lines = [`buildBench: ${settings.scenes} scenes x ${settings.nodes} nodes, median of ${settings.runs} run(s) after one warm-up, ${workers} build worker(s) of ${navigator.hardwareConcurrency} core(s)`];
    const row = (label: string, ms: number, against: string, base: number) =>
      `${label.padEnd(28)} ${ms.toFixed(0).padStart(6)} ms   ${against.padEnd(22)} ${base.toFixed(0).padStart(6)} ms   ratio ${(ms / base).toFixed(2)}`;

    const dev = await medianBuild(files, true, pool, settings.runs);
    const devZip = await medianZip(dev.result.ok ? dev.result.zipBlob : new Blob(), settings.runs);
    lines.push(row('dev build (workers)', dev.ms, 'JSZip alone', devZip.ms));

    const prod = await medianBuild(files, false, pool, settings.runs);
    const prodAlone = await medianBuild(files, false, inThreadTasks, settings.runs);
    const prodZip = await medianZip(prod.result.ok ? prod.result.zipBlob : new Blob(), settings.runs);
    lines.push(row('prod build (workers)', prod.ms, 'prod build (1 thread)', prodAlone.ms));
    lines.push(row('prod build (workers)', prod.ms, 'JSZip alone', prodZip.ms));
    const kb = (size: BuildResult) => (size.ok ? (size.zipBlob.size / 1024).toFixed(1) : '?');
    lines.push(`(${devZip.entries} entries; dev zip ${kb(dev.result)} KB, prod zip ${kb(prod.result)} KB)`);
    return {
      lines,
      ratios: [
        { name: 'build: dev build / JSZip alone', value: dev.ms / devZip.ms, goal: '<= 1.3' },
        { name: 'build: prod build with workers / in one thread', value: prod.ms / prodAlone.ms, goal: '<= 0.5' },
        { name: 'build: prod build / JSZip alone', value: prod.ms / prodZip.ms, goal: 'informative' },
      ],
    };
  } finally {
    console.warn = warn;
    pool.close();
  }
}
