// Compares generated text with a reviewed golden file under tests/fixtures/animation/.
// With UPDATE_GOLDEN=1 the file is rewritten instead, to be reviewed by hand before it lands.

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { expect } from 'vitest';

export const FIXTURES = fileURLToPath(new URL('../../../tests/fixtures/animation/', import.meta.url));

export function readFixture<T>(name: string): T {
  return JSON.parse(readFileSync(FIXTURES + name, 'utf8')) as T;
}

export function expectGolden(name: string, actual: string): void {
  const path = FIXTURES + name;
  if (process.env.UPDATE_GOLDEN === '1') writeFileSync(path, actual);
  expect(actual).toBe(readFileSync(path, 'utf8'));
}
