import { defineConfig } from 'vitest/config';
import vue from '@vitejs/plugin-vue';

export default defineConfig({
  plugins: [vue()],
  test: {
    include: ['editor/**/*.test.ts', 'runtime/**/*.test.ts', 'tests/unit/**/*.test.ts'],
    environment: 'node',
    // Runtime stylesheets are read as raw template text, so CSS must not be blanked out.
    css: { include: [/runtime\/.+\.css/] },
    // scripts/test runs these beside the compilers, where a test that takes a few milliseconds
    // alone can take seconds; a passing test never waits on this limit.
    testTimeout: 90000,
    // Worker threads rather than a process per worker: each file still gets a fresh module
    // graph, for a fifth less of the processor time.
    pool: 'threads',
  },
});
