// Runs in the browser page buildBench.html: build times of the generated project against
// JSZip alone writing the same entries, and a production build with the build workers
// against the same build in the page's thread.
import { buildGame, defaultBuildEnvironment, inThreadTasks, type BuildTasks, BuildWorkerPool, buildWorkerCount, createBuildWorker } from '../../editor/build/pipeline';
import type { BuildResult } from '../../editor/build/buildTypes';
import { archivedFiles, generateProject, median, memoryBackend, timeZipOnly, type ProjectFiles } from './benchProject';

export interface BenchSettings {
  runs: number;
  scenes: number;
  nodes: number;
  /** Each measurement once before the rounds. */
  warmUp: boolean;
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

type Measure = () => Promise<number>;

/** Each measurement once to warm up, then `runs` rounds taking each in turn, so that a change of load falls on all alike. */
async function interleavedMedians(measures: Measure[], runs: number, warmUp: boolean): Promise<number[]> {
  if (warmUp) for (const measure of measures) await measure();
  const times = measures.map(() => [] as number[]);
  for (let r = 0; r < runs; r++) for (const [i, measure] of measures.entries()) times[i].push(await measure());
  return times.map(median);
}

async function firstBuild(files: ProjectFiles, previewMode: boolean, tasks: BuildTasks): Promise<{ result: BuildResult; zipOnly: Measure; entries: number }> {
  const { result } = await timeBuild(files, previewMode, tasks);
  if (!result.ok) throw new Error(`buildBench: build failed: ${result.error}`);
  const entries = await archivedFiles(result.zipBlob);
  return { result, zipOnly: () => timeZipOnly(entries), entries: entries.length };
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
    const lines = [`buildBench: ${settings.scenes} scenes x ${settings.nodes} nodes, median of ${settings.runs} run(s)${settings.warmUp ? ' after one warm-up' : ''}, ${workers} build worker(s) of ${navigator.hardwareConcurrency} core(s)`];
    const row = (label: string, ms: number, against: string, base: number) =>
      `${label.padEnd(28)} ${ms.toFixed(0).padStart(6)} ms   ${against.padEnd(22)} ${base.toFixed(0).padStart(6)} ms   ratio ${(ms / base).toFixed(2)}`;

    const build = (previewMode: boolean, tasks: BuildTasks): Measure => async () => (await timeBuild(files, previewMode, tasks)).ms;
    const dev = await firstBuild(files, true, pool);
    const [devMs, devAloneMs, devZipMs] = await interleavedMedians([build(true, pool), build(true, inThreadTasks), dev.zipOnly], settings.runs, settings.warmUp);
    lines.push(row('dev build (workers)', devMs, 'JSZip alone', devZipMs));
    lines.push(row('dev build (1 thread)', devAloneMs, 'JSZip alone', devZipMs));

    const prod = await firstBuild(files, false, pool);
    const [prodMs, prodAloneMs, prodZipMs] = await interleavedMedians([build(false, pool), build(false, inThreadTasks), prod.zipOnly], settings.runs, settings.warmUp);
    lines.push(row('prod build (workers)', prodMs, 'prod build (1 thread)', prodAloneMs));
    lines.push(row('prod build (workers)', prodMs, 'JSZip alone', prodZipMs));
    const kb = (size: BuildResult) => (size.ok ? (size.zipBlob.size / 1024).toFixed(1) : '?');
    lines.push(`(${dev.entries} entries; dev zip ${kb(dev.result)} KB, prod zip ${kb(prod.result)} KB)`);
    return {
      lines,
      ratios: [
        { name: 'build: dev build / JSZip alone', value: devMs / devZipMs, goal: '<= 1.3' },
        { name: 'build: dev build in one thread / JSZip alone', value: devAloneMs / devZipMs, goal: 'informative' },
        { name: 'build: prod build with workers / in one thread', value: prodMs / prodAloneMs, goal: '<= 0.5' },
        { name: 'build: prod build / JSZip alone', value: prodMs / prodZipMs, goal: 'informative' },
      ],
    };
  } finally {
    console.warn = warn;
    pool.close();
  }
}
