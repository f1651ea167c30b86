import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const repository = fileURLToPath(new URL('../../..', import.meta.url));

// Runs once per browser-test run, before any worker starts: the editor's page (dist/) and the
// tests' own pages, each built only when what it is built from changed since its last build, so
// every test file serves the same current files and none builds or waits on a build itself.
export default function buildTestPages(): void {
  execFileSync('scripts/build', ['test-pages'], { cwd: repository, stdio: 'inherit' });
}
