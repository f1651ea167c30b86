import { mkdtemp, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { inThreadTasks } from '../../editor/build/pipeline';
import { memoisedBuildTasks } from '../support/minifyMemo';

describe('the browser tests\' memo of minified scripts', () => {
  let folder = '';
  afterEach(() => rm(folder, { recursive: true, force: true }));

  it('gives what the minifier gives, keeps a script and a module of the same text apart, and reads a kept one back', async () => {
    folder = await mkdtemp(join(tmpdir(), 'korvel-memo-test-'));
    const tasks = memoisedBuildTasks(folder);
    const text = 'function add(first, second) { return first + second; }\nexport const sum = add(1, 2);\n';
    const asModule = await tasks.minify(text, true);
    expect(asModule).toBe(await inThreadTasks.minify(text, true));
    const script = 'var unused = function (value) { return value * 2; };\n';
    expect(await tasks.minify(script, false)).toBe(await inThreadTasks.minify(script, false));
    const kept = await readdir(folder);
    expect(kept).toHaveLength(2);
    // What a later build meets is the kept file, not the minifier's work again.
    await Promise.all(kept.map((name) => writeFile(join(folder, name), `/* kept */${name}`)));
    expect(await tasks.minify(text, true)).toMatch(/^\/\* kept \*\//);
  });

  it('is the plain in-thread tasks without a folder', () => {
    expect(memoisedBuildTasks('')).toBe(inThreadTasks);
  });
});
