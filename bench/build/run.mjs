// Runs buildBench.ts through Vite's module loader, which gives the build code what it
// has in the editor: TypeScript, the runtime templates as raw text (import.meta.glob
// with ?raw) and asset URLs. Usage: node bench/build/run.mjs [--runs N] [--scenes N] [--nodes N]
import { fileURLToPath } from 'node:url';
import { createServer } from 'vite';

const root = fileURLToPath(new URL('../..', import.meta.url));
const server = await createServer({
  root,
  configFile: false,
  logLevel: 'warn',
  appType: 'custom',
  server: { middlewareMode: true, hmr: false, ws: false },
  optimizeDeps: { noDiscovery: true, include: [] },
});
try {
  const bench = await server.ssrLoadModule('/bench/build/buildBench.ts');
  await bench.runBuildBenchmark(process.argv.slice(2));
} finally {
  await server.close();
}
