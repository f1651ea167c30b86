import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import vue from '@vitejs/plugin-vue';

// The desktop tests' harness page: the editor's modules behind a small test API, built
// on its own so the shipped editor (dist/) carries no test hooks. The test host embeds
// this folder; the preview benchmark serves it to Chromium too. The root is the
// repository's, as for the editor, so root-relative imports (the runtime templates)
// resolve the same; the editor's public files (the preview service worker) come along.
const repository = fileURLToPath(new URL('../..', import.meta.url));
const PAGE = 'tests/desktop/harness/index.html';

// The host opens "index.html" at the root of its embedded files.
function pageAtRoot(): Plugin {
  return {
    name: 'korvel-harness-page-at-root',
    enforce: 'post',
    generateBundle(_options, bundle) {
      const page = bundle[PAGE];
      if (!page || page.type !== 'asset') this.error(`${PAGE} is not in the bundle`);
      delete bundle[PAGE];
      this.emitFile({ type: 'asset', fileName: 'index.html', source: page.source });
    },
  };
}

export default defineConfig({
  root: repository,
  base: '/',
  publicDir: 'public',
  plugins: [vue(), pageAtRoot()],
  logLevel: 'warn',
  build: {
    outDir: 'build/desktop-harness-dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 8000,
    rollupOptions: { input: `${repository}${PAGE}` },
  },
});
