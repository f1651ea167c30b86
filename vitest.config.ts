import { defineConfig } from 'vitest/config';
import vue from '@vitejs/plugin-vue';

export default defineConfig({
  plugins: [vue()],
  test: {
    include: ['editor/**/*.test.ts', 'runtime/**/*.test.ts', 'tests/unit/**/*.test.ts'],
    environment: 'node',
  },
});
