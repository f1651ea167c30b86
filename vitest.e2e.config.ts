import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

// Browser tests drive Debian's Chromium through playwright-core from Node.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.test.ts'],
    environment: 'node',
    // Runtime stylesheets are read as raw template text, so CSS must not be blanked out.
    css: { include: [/runtime\/.+\.css/] },
    testTimeout: 60000,
    hookTimeout: 60000,
    // Each test file starts its own Chromium over pages built once by the global setup.
    globalSetup: ['tests/e2e/support/buildPages.ts'],
    fileParallelism: true,
    maxWorkers: Math.max(2, Math.min(4, availableParallelism())),
  },
});
