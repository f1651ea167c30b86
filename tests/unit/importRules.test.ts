// The editor's import rules, run through the repository's own ESLint set-up over sources
// placed where they would stand in the editor.
import { join } from 'node:path';
import { ESLint } from 'eslint';
import { describe, expect, it } from 'vitest';

const ROOT = join(__dirname, '../..');
const eslint = new ESLint({ cwd: ROOT });

// The first lint builds the TypeScript program of the whole editor for the typed rules: a minute
// and more when the test run shares the machine with the compilers.
const LINT_TIMEOUT = 180000;

const IMPORT_RULES = new Set(['korvel/index-entry', 'korvel/no-import-above', 'korvel/index-without-effects', 'no-restricted-imports']);

/** The import rules `code` breaks where it stands; a source that does not parse fails the test. */
async function ruleHits(filePath: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(`${code}\nexport {};\n`, { filePath: join(ROOT, filePath) });
  const fatal = result.messages.filter((message) => message.fatal);
  if (fatal.length > 0) throw new Error(fatal.map((message) => message.message).join('; '));
  return result.messages.flatMap((message) => (message.ruleId && IMPORT_RULES.has(message.ruleId) ? [message.ruleId] : []));
}

describe('the editor\'s import rules', () => {
  it.each([
    // where, what, the rules it breaks
    ['editor/project/store/probe.ts', "import type { StorageBackend } from '../backends/storageBackend';", ['korvel/index-entry']],
    ['editor/project/store/probe.ts', "import type { StorageBackend } from '../backends';", []],
    ['editor/project/store/probe.ts', "export { errorReason } from '../backends/storageBackend';", ['korvel/index-entry']],
    ['editor/shell/frame/probe.ts', "const load = () => import('../../story/graph/chapterEditor.vue');", ['korvel/index-entry']],
    // story/model has an index of its own, and story above it one too: the outer one is the door.
    ['editor/scene/probe.ts', "import type { Chapter } from '../story/model';", ['korvel/index-entry']],
    ['editor/story/graph/probe.ts', "import type { Chapter } from '../model';", []],
    ['editor/project/backends/probe.ts', "import type { StorageBackend } from './storageBackend';", []],
    ['editor/scene/styles/probe.ts', "import '../../shell/widgets/managerWindow.css';", []],
    ['editor/project/store/probe.test.ts', "import type { StorageBackend } from '../backends/storageBackend';", []],
    ['editor/shell/probe.ts', "import { useProjectStore } from '../project/store';", ['no-restricted-imports']],
    ['editor/shell/probe.ts', "const load = () => import('../project/store');", ['korvel/no-import-above']],
    ['editor/shell/widgets/probe.ts', "const load = () => import('../frame/projectEditor.vue');", ['korvel/no-import-above']],
    ['editor/shell/frame/probe.ts', "const load = () => import('../../project/store');", []],
    // An index runs nothing of its own: the page build drops what it would run.
    ['editor/build/preview/index.ts', "export { registerPreviewWorker } from './previewWorker';\nexport const loadFrame = () => import('./gamePreviewFrame.vue');", []],
    ['editor/build/preview/index.ts', "import './previewFrame.css';", ['korvel/index-without-effects']],
    ['editor/build/preview/index.ts', "import { registerPreviewWorker } from './previewWorker';\nregisterPreviewWorker();", ['korvel/index-without-effects']],
    ['editor/build/preview/previewWorker.ts', "console.info('worker');", []],
  ])('%s: %s', async (filePath, code, rules) => {
    expect(await ruleHits(filePath, code)).toEqual(rules);
  }, LINT_TIMEOUT);
});
