// The browser tests build many games in Node whose scripts are mostly the same runtime files,
// and minifying them again for every game was a large share of the run's processor time. The
// first build in a run that meets a script minifies it; later builds of the same text reuse
// that output, which the minifier would give again byte for byte. The memo is one folder per
// run, made by the run's global setup, so a run never reads another run's output.
import { createHash } from 'node:crypto';
import { readFile, rename, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { inThreadTasks, type BuildTasks } from '../../editor/build/pipeline';

/** The environment variable that names the run's memo folder. */
export const MINIFY_MEMO_VARIABLE = 'KORVEL_TEST_MINIFY_MEMO';

function keyOf(text: string, asModule: boolean): string {
  return createHash('sha256').update(asModule ? 'module\n' : 'script\n').update(text).digest('hex');
}

/** In-thread build tasks whose minify goes through the memo folder; the plain tasks without one. */
export function memoisedBuildTasks(folder = process.env[MINIFY_MEMO_VARIABLE]): BuildTasks {
  if (!folder) return inThreadTasks;
  return {
    ...inThreadTasks,
    async minify(text, asModule) {
      const file = join(folder, `${keyOf(text, asModule)}.js`);
      const kept = await readFile(file, 'utf8').catch((error: NodeJS.ErrnoException) => {
        if (error.code === 'ENOENT') return null;
        throw error;
      });
      if (kept !== null) return kept;
      const minified = await inThreadTasks.minify(text, asModule);
      // Written beside and renamed, so a test file running at the same time never reads half of it.
      const partial = `${file}.${process.pid}.${Math.random().toString(36).slice(2)}`;
      await writeFile(partial, minified);
      await rename(partial, file);
      return minified;
    },
  };
}
