// Compares generated text with a reviewed golden file. With UPDATE_GOLDEN=1 the file is
// rewritten instead, to be reviewed by hand before it lands; a missing golden file never
// passes on its own, or a test that lost its file would write whatever the code makes now.

import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { expect } from 'vitest';

export const FIXTURES = fileURLToPath(new URL('../../../tests/fixtures/animation/', import.meta.url));

export function readFixture<T>(name: string): T {
  return JSON.parse(readFileSync(FIXTURES + name, 'utf8')) as T;
}

/** Checks `actual` against the golden file at `path` (absolute). */
export function expectGoldenFile(path: string, actual: string): void {
  if (process.env.UPDATE_GOLDEN === '1') writeFileSync(path, actual);
  else if (!existsSync(path)) expect.fail(`golden file ${path} is missing: run with UPDATE_GOLDEN=1 and review it`);
  expect(actual).toBe(readFileSync(path, 'utf8'));
}

/** Checks `actual` against a golden file under tests/fixtures/animation/. */
export function expectGolden(name: string, actual: string): void {
  expectGoldenFile(FIXTURES + name, actual);
}
