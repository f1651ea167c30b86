import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { defineConfig } from 'vitest/config';
import vue from '@vitejs/plugin-vue';

const testFolders = ['editor', 'runtime', 'tests/unit'];
const testFiles = testFolders.map((folder) => `${folder}/**/*.test.ts`);

// A file that replaces modules or globals, or asks for a page's environment, gets a module graph
// of its own: a module another file loaded first would otherwise stand where its stand-in goes.
// Every other file shares its worker's modules with the files before it, which spares loading
// Vue, the stores and the libraries again for each file (a third of the unit tests' processor time).
const NEEDS_ITS_OWN_MODULES = /vi\.(?:mock|doMock|unmock|stubGlobal|resetModules)\b|@vitest-environment/;
const ownModules = testFolders
  .flatMap((folder) => readdirSync(folder, { recursive: true, encoding: 'utf8' }).map((file) => join(folder, file)))
  .filter((file) => file.endsWith('.test.ts'))
  .filter((file) => NEEDS_ITS_OWN_MODULES.test(readFileSync(file, 'utf8')));

export default defineConfig({
  plugins: [vue()],
  test: {
    environment: 'node',
    // Runtime stylesheets are read as raw template text, so CSS must not be blanked out.
    css: { include: [/runtime\/.+\.css/] },
    // scripts/test runs these beside the compilers, where a test that takes a few milliseconds
    // alone can take seconds; a passing test never waits on this limit.
    testTimeout: 90000,
    // Worker threads rather than a process per worker, for a fifth less of the processor time.
    pool: 'threads',
    projects: [
      { extends: true, test: { name: 'own modules', include: ownModules } },
      { extends: true, test: { name: 'shared modules', include: testFiles, exclude: ownModules, isolate: false } },
    ],
  },
});
