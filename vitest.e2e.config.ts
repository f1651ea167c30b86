import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

// Browser tests drive Debian's Chromium through playwright-core from Node.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.test.ts'],
    environment: 'node',
    // Runtime stylesheets are read as raw template text, so CSS must not be blanked out.
    css: { include: [/runtime\/.+\.css/] },
    // Whole editor roads on a small CI machine: generous, since a passing test never waits on it.
    testTimeout: 120000,
    hookTimeout: 120000,
    // A page on a loaded machine can take seconds to reach what a poll waits for (the hub 30 s
    // and more); a poll that passes returns at once, so only a failing one waits this long. The
    // same limit as playwright's own waits.
    expect: { poll: { timeout: 30000 } },
    // Each test file starts its own Chromium over pages built once by the global setup (only
    // when what they are built from changed). Test files spend most of their time waiting on
    // their page, so as many run at once as the machine has cores.
    globalSetup: ['tests/e2e/support/buildPages.ts'],
    fileParallelism: true,
    maxWorkers: Math.max(2, availableParallelism()),
  },
});
