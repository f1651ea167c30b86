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
  plugins: [vue()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 8000,
  },
  server: { host: '127.0.0.1' },
  preview: { host: '127.0.0.1' },
});
