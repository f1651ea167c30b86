import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { MINIFY_MEMO_VARIABLE } from '../../support/minifyMemo';

const repository = fileURLToPath(new URL('../../..', import.meta.url));

// Runs once per browser-test run, before any worker starts: the editor's page (dist/) and the
// tests' own pages, each built only when what it is built from changed since its last build, so
// every test file serves the same current files and none builds or waits on a build itself.
// It also makes the run's folder of minified scripts (see tests/support/minifyMemo.ts), which the
// workers find through the environment they inherit, and removes it when the run ends.
export default function buildTestPages(): () => void {
  // Vitest sets NODE_ENV to "test", which would give the pages Vue's development build; the
  // pages are built as the editor ships, since the desktop host embeds the same dist/.
  const env = { ...process.env };
  delete env.NODE_ENV;
  execFileSync('scripts/build', ['test-pages'], { cwd: repository, stdio: 'inherit', env });
  const memo = mkdtempSync(join(tmpdir(), 'korvel-minified-'));
  process.env[MINIFY_MEMO_VARIABLE] = memo;
  return () => rmSync(memo, { recursive: true, force: true });
}
