// Builds a fixture project with the real build pipeline in Node and unpacks the game
// zip into a temporary folder, for browser tests that serve it with serveFolder.
import { readFileSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve, sep } from 'node:path';
import JSZip from 'jszip';
import { buildGame, defaultBuildEnvironment, type BuildEnvironment } from '../../editor/build/pipeline';
import type { BuildLogEntry, BuildOptions } from '../../editor/build/buildTypes';
import { FIXTURES_DIR, readFixtureProject, readOnlyBackend, setJson, getJson, type ProjectFiles } from './fixtureProject';
import { memoisedBuildTasks } from './minifyMemo';

const SPLASH_PACK = join(FIXTURES_DIR, '../../splash screens/korvel.zip');
export interface BuiltGameOptions {
  /** A project folder under tests/fixtures/. */
  fixture: string;
  /** Changes the in-memory project before the build (extra scenes, settings). */
  change?: (files: ProjectFiles) => void;
  options?: Partial<BuildOptions>;
}

export interface BuiltGame {
  /** The unpacked game folder (index.html at its root). */
  dir: string;
  log: BuildLogEntry[];
  remove(): Promise<void>;
}

function buildEnvironment(): BuildEnvironment {
  const pack = readFileSync(SPLASH_PACK);
  return {
    loadTemplates: defaultBuildEnvironment.loadTemplates,
    fetchEditorFile: async () => null,
    fetchSplashPack: async () => pack.buffer.slice(pack.byteOffset, pack.byteOffset + pack.byteLength),
    tasks: memoisedBuildTasks(),
  };
}

/** Writes every file of the zip below `dir`, refusing entries that would land outside it. */
async function unpack(zip: JSZip, dir: string): Promise<void> {
  for (const entry of Object.values(zip.files)) {
    const target = resolve(dir, entry.name);
    if (!target.startsWith(dir + sep)) throw new Error(`builtGame: zip entry outside the folder: ${entry.name}`);
    if (entry.dir) {
      await mkdir(target, { recursive: true });
      continue;
    }
    await mkdir(dirname(target), { recursive: true });
    await writeFile(target, await entry.async('uint8array'));
  }
}

async function buildFilesZip(files: ProjectFiles, name: string, options: Partial<BuildOptions> = {}): Promise<{ zip: Uint8Array; log: BuildLogEntry[] }> {
  const log: BuildLogEntry[] = [];
  const result = await buildGame({
    targetId: 'html-basic', projectName: name, backend: readOnlyBackend(files),
    onLog: (entry) => log.push(entry), ...options,
  }, buildEnvironment());
  if (!result.ok) {
    throw new Error(`builtGame: build of ${name} failed: ${result.error}\n${log.map((e) => `${e.level}: ${e.message}`).join('\n')}`);
  }
  return { zip: new Uint8Array(await result.zipBlob.arrayBuffer()), log };
}

/** Builds the fixture for the web and returns the zip; a failed build throws with its log. */
export async function buildFixtureZip(options: BuiltGameOptions): Promise<{ zip: Uint8Array; log: BuildLogEntry[] }> {
  const files = readFixtureProject(options.fixture);
  options.change?.(files);
  return buildFilesZip(files, options.fixture, options.options);
}

async function unpackedGame(zip: Uint8Array, log: BuildLogEntry[]): Promise<BuiltGame> {
  const dir = await mkdtemp(join(tmpdir(), 'korvel-built-'));
  await unpack(await JSZip.loadAsync(zip), dir);
  return { dir, log, remove: () => rm(dir, { recursive: true, force: true }) };
}

/** Builds the fixture for the web and unpacks it; a failed build throws with its log. */
export async function buildFixtureGame(options: BuiltGameOptions): Promise<BuiltGame> {
  const { zip, log } = await buildFixtureZip(options);
  return unpackedGame(zip, log);
}

/** Builds project files held in memory (read back from a browser, say) and unpacks the game. */
export async function buildProjectGame(files: ProjectFiles, name: string, options: Partial<BuildOptions> = {}): Promise<BuiltGame> {
  const { zip, log } = await buildFilesZip(files, name, options);
  return unpackedGame(zip, log);
}

/** Adds a file to the in-memory project and flags it for the build in file-metas.json. */
export function addProjectFile(files: ProjectFiles, path: string, bytes: Uint8Array, type: string): void {
  files.set(path, bytes);
  const registry = getJson<{ version: number; assets: Record<string, object> }>(files, 'file-metas.json');
  const id = `20000000-0000-4000-8000-${String(Object.keys(registry.assets).length).padStart(12, '0')}`;
  registry.assets[id] = { path, type, copyToBuild: true, props: {} };
  setJson(files, 'file-metas.json', registry);
}
