import { fileURLToPath } from 'node:url';
import { build } from 'vite';

// Runs once per browser-test run, before any worker starts.
export default async function buildTestPages(): Promise<void> {
  await build({ configFile: fileURLToPath(new URL('../vite.pages.config.ts', import.meta.url)) });
}
