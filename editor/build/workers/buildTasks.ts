// The heavy, independent pieces of a build: minifying one script and compressing one
// file. They run in a pool of workers where the page has workers, else in the thread.
import { compressEntry, type CompressedEntry } from '../archive/compressEntry';
import { minifyScript } from '../minify';

export interface BuildTasks {
  minify(text: string, asModule: boolean): Promise<string>;
  compress(bytes: Uint8Array): Promise<CompressedEntry>;
}

export type BuildTaskRequest =
  | { id: number; task: 'minify'; text: string; asModule: boolean }
  | { id: number; task: 'compress'; bytes: Uint8Array };

export type BuildTaskReply =
  | { id: number; ok: true; text?: string; entry?: CompressedEntry }
  | { id: number; ok: false; error: string };

/** Runs one task where it is called; the worker runs the same function. */
export async function runBuildTask(request: BuildTaskRequest): Promise<BuildTaskReply> {
  try {
    if (request.task === 'minify') return { id: request.id, ok: true, text: await minifyScript(request.text, request.asModule) };
    return { id: request.id, ok: true, entry: compressEntry(request.bytes) };
  } catch (e) {
    return { id: request.id, ok: false, error: e instanceof Error ? e.message : String(e) };
  }
}

/** The tasks run one after another in this thread. */
export const inThreadTasks: BuildTasks = {
  minify: (text, asModule) => minifyScript(text, asModule),
  compress: async (bytes) => compressEntry(bytes),
};
