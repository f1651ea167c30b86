import { defineConfig } from 'vite';
import vue from '@vitejs/plugin-vue';

// The editor is served from the root of its own origin, both from the desktop
// host's embedded files and from a plain web server, so asset URLs stay absolute.
export default defineConfig({
  root: '.',
  base: '/',
  publicDir: 'public',
  // Per checkout, so several checkouts sharing one node_modules never share pre-bundled deps.
  cacheDir: '.vite-cache',
  // Every component is written with `<script setup>` or a render function, and the UI texts use
  // vue-i18n's composition API only, so the Options API and vue-i18n's legacy API and global
  // components are left out of the bundle: less script to compile and run before the hub shows.
  plugins: [vue({ features: { optionsAPI: false } })],
  define: {
    __VUE_I18N_LEGACY_API__: 'false',
    __VUE_I18N_FULL_INSTALL__: 'false',
    __INTLIFY_PROD_DEVTOOLS__: 'false',
  },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 8000,
    rolldownOptions: {
      // A folder's index.ts re-exports what the rest of the editor uses and does nothing else, so
      // it is marked free of side effects: an import through it then brings in the module that
      // defines the name, not every module the index names. The hub, which enters folders such
      // as the widgets' or the preview's for one or two names, starts without the rest.
      treeshake: { moduleSideEffects: [{ test: /\/editor\/(?:[^/]+\/)+index\.ts$/, sideEffects: false }] },
    },
  },
  server: { host: '127.0.0.1' },
  preview: { host: '127.0.0.1' },
});
