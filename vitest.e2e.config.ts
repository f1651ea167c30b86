import { defineConfig } from 'vitest/config';

// Browser tests drive Debian's Chromium through playwright-core from Node.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60000,
    hookTimeout: 60000,
    fileParallelism: false,
  },
});
