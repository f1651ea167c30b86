import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';
import { PAGE_WAIT_MS } from './tests/support/waits';

// Browser tests drive Debian's Chromium through playwright-core from Node.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.test.ts'],
    environment: 'node',
    // Runtime stylesheets are read as raw template text, so CSS must not be blanked out.
    css: { include: [/runtime\/.+\.css/] },
    // Whole editor roads on a loaded machine: generous, since a passing test never waits on it.
    testTimeout: 240000,
    hookTimeout: 240000,
    // A road that fails once on a machine shared with other work is tried once more; one that
    // passed only then is named at the end of the run, to be mended.
    retry: 1,
    reporters: ['default', './tests/support/triedAgainReporter.ts'],
    // Polls wait as long as the pages' own waits.
    expect: { poll: { timeout: PAGE_WAIT_MS } },
    // Each test file starts its own Chromium over pages built once by the global setup (only
    // when what they are built from changed). A busy Chromium keeps three or four threads
    // running (its page, compositor, raster and browser), so one test file per two cores keeps
    // the machine full without leaving a page waiting for a core.
    globalSetup: ['tests/e2e/support/buildPages.ts'],
    // The files replace no module and keep their state in their own module, so a worker keeps
    // playwright and the support modules loaded from one file to the next: a fifth less of the
    // browser tests' processor time.
    isolate: false,
    fileParallelism: true,
    maxWorkers: Math.max(2, Math.floor(availableParallelism() / 2)),
  },
});
