import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import vue from '@vitejs/plugin-vue';

// The browser tests' own pages, built once before the test files run in parallel, so every
// worker serves the same files and none waits on a dev server's on-demand compiling.
// The root is the repository's, as for the editor, so the pages keep their paths
// (tests/e2e/pages/<name>.html) and the editor's public files come along.
const repository = fileURLToPath(new URL('../..', import.meta.url));
const PAGES = 'tests/e2e/pages';

export const E2E_PAGES_OUT = 'build/e2e-pages-dist';

const input = Object.fromEntries(
  readdirSync(`${repository}${PAGES}`)
    .filter((name) => name.endsWith('.html'))
    .map((name) => [name.replace(/\.html$/, ''), `${repository}${PAGES}/${name}`]),
);

export default defineConfig({
  root: repository,
  base: '/',
  publicDir: 'public',
  plugins: [vue()],
  logLevel: 'warn',
  build: {
    outDir: E2E_PAGES_OUT,
    emptyOutDir: true,
    chunkSizeWarningLimit: 8000,
    rollupOptions: { input },
  },
});
