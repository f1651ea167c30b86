// Writes a fixture game to a temporary folder: the filled templates, a fixture
// folder under tests/fixtures/runtime-game/ and extra files. Serve it with serveFolder from tests/e2e/support/staticServer.ts.
import { cp, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fillTemplates, type TokenValues } from './templateFiller';

export const FIXTURE_GAMES_DIR = resolve(fileURLToPath(new URL('../../fixtures/runtime-game', import.meta.url)));

export interface GameFolderOptions {
  tokens?: TokenValues;
  /** A folder name under tests/fixtures/runtime-game/, copied over the templates. */
  fixture?: string;
  /** Extra files by game path, written last. */
  files?: Record<string, string | Uint8Array>;
}

export interface GameFolder {
  dir: string;
  /** Removes the folder. */
  remove(): Promise<void>;
}

export async function writeGameFolder(options: GameFolderOptions = {}): Promise<GameFolder> {
  const dir = await mkdtemp(join(tmpdir(), 'korvel-game-'));
  const write = async (path: string, content: string | Uint8Array) => {
    const target = join(dir, path);
    await mkdir(dirname(target), { recursive: true });
    await writeFile(target, content);
  };
  for (const [path, text] of Object.entries(fillTemplates(options.tokens))) await write(path, text);
  if (options.fixture) await cp(join(FIXTURE_GAMES_DIR, options.fixture), dir, { recursive: true });
  for (const [path, content] of Object.entries(options.files ?? {})) await write(path, content);
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}
