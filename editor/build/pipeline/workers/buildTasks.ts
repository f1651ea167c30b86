// The heavy, independent pieces of a build: compiling one scene, minifying one script
// and compressing one file. They run in a pool of workers where the page has workers,
// else in the thread.
import { compressEntry, type CompressedEntry } from '../archive/compressEntry';
import { minifyScript } from '../minify';
import { compileSceneJob, type SceneJob } from '../sceneJob';

/** A compiled scene as the archive stores it, or why it failed; warnings either way. */
export type SceneEntry = { warnings: string[]; entry: CompressedEntry } | { warnings: string[]; error: string };

export interface BuildTasks {
  minify(text: string, asModule: boolean): Promise<string>;
  compress(bytes: Uint8Array): Promise<CompressedEntry>;
  /** Compiles a scene, minifies it when asked and compresses it, in one trip. */
  scene(job: SceneJob, minify: boolean): Promise<SceneEntry>;
}

export type BuildTaskRequest =
  | { id: number; task: 'minify'; text: string; asModule: boolean }
  | { id: number; task: 'compress'; bytes: Uint8Array }
  | { id: number; task: 'scene'; job: SceneJob; minify: boolean };

export type BuildTaskReply =
  | { id: number; ok: true; text?: string; entry?: CompressedEntry; scene?: SceneEntry }
  | { id: number; ok: false; error: string };

const encoder = new TextEncoder();

async function sceneEntry(job: SceneJob, minify: boolean): Promise<SceneEntry> {
  const compiled = compileSceneJob(job);
  if ('error' in compiled) return compiled;
  const text = minify ? await minifyScript(compiled.text, false) : compiled.text;
  return { warnings: compiled.warnings, entry: await compressEntry(encoder.encode(text)) };
}

/** Runs one task where it is called; the worker runs the same function. */
export async function runBuildTask(request: BuildTaskRequest): Promise<BuildTaskReply> {
  try {
    if (request.task === 'minify') return { id: request.id, ok: true, text: await minifyScript(request.text, request.asModule) };
    if (request.task === 'scene') return { id: request.id, ok: true, scene: await sceneEntry(request.job, request.minify) };
    return { id: request.id, ok: true, entry: await compressEntry(request.bytes) };
  } catch (e) {
    return { id: request.id, ok: false, error: e instanceof Error ? e.message : String(e) };
  }
}

/** The tasks run one after another in this thread. */
export const inThreadTasks: BuildTasks = {
  minify: (text, asModule) => minifyScript(text, asModule),
  compress: compressEntry,
  scene: sceneEntry,
};
