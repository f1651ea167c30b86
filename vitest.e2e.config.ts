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
    fileParallelism: false,
  },
});
