// What the editor page loads before it is used: the hub's first frame (the entry chunk that
// index.html loads and the chunks it imports statically) and what opening a project adds (the
// project frame's chunk and its static imports). The editor is built with the repository's own
// Vite configuration, in memory, and each chunk's modules are read from the bundle itself, so
// the checks name modules, not guesses at what minified code looks like.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build, type Plugin, type Rolldown } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

const REPOSITORY = fileURLToPath(new URL('../..', import.meta.url));
const ENTRY_BUDGET_BYTES = 380 * 1024;
const PROJECT_FRAME = 'editor/shell/frame/projectEditor.vue';

interface LoadedTogether {
  /** The chunk files, the first one first. */
  chunks: string[];
  bytes: number;
  /** Repository-relative ids of the modules that put code into those chunks. */
  modules: string[];
}

/** A chunk and every chunk it imports statically, however deep: what loads when it loads. */
function loadedWith(bundle: Rolldown.OutputBundle, first: string): LoadedTogether {
  const chunks: string[] = [];
  const visit = (fileName: string) => {
    const chunk = bundle[fileName];
    if (chunks.includes(fileName) || chunk?.type !== 'chunk') return;
    chunks.push(fileName);
    chunk.imports.forEach(visit);
  };
  visit(first);
  const loaded = chunks.map((fileName) => bundle[fileName] as Rolldown.OutputChunk);
  return {
    chunks,
    bytes: loaded.reduce((sum, chunk) => sum + Buffer.byteLength(chunk.code), 0),
    modules: loaded.flatMap((chunk) => Object.entries(chunk.modules)
      .filter(([, module]) => module.renderedLength > 0)
      .map(([id]) => relative(REPOSITORY, id.replace(/\?.*$/, '')))),
  };
}

/** The module script the built index.html loads. */
function entryChunk(bundle: Rolldown.OutputBundle): string {
  const html = bundle['index.html'];
  const entry = /<script type="module"[^>]*src="\/([^"]+)"/.exec(html?.type === 'asset' ? String(html.source) : '')?.[1];
  if (!entry) throw new Error('hubEntry: the built index.html loads no module script');
  return entry;
}

/** The chunk a dynamic import of the module gives. */
function chunkOf(bundle: Rolldown.OutputBundle, module: string): string {
  const chunk = Object.values(bundle).find((output) => output.type === 'chunk' && output.facadeModuleId === join(REPOSITORY, module));
  if (!chunk) throw new Error(`hubEntry: no chunk of its own for ${module}`);
  return chunk.fileName;
}

// What loads only once it is used: the code that reads and writes archives (the archive's index,
// the entries that load it and the shape of a checked archive are what the hub holds of it),
// zip and compression, the build and the scene compiler, git, the code editor, the 3D engine,
// the waveform view, and how a document's kept draft is stored (which its store brings).
const ZIP = /(?:^|\/)node_modules\/(?:.+\/)?jszip\//;
const COMPRESSION = /(?:^|\/)node_modules\/(?:.+\/)?(?:pako|fflate)\//;
const LATER = [
  ['archive code', /^editor\/project\/archive\/(?!index\.ts$|archiveEntries\.ts$|checkedArchive\.ts$)/],
  ['zip', ZIP],
  ['compression', COMPRESSION],
  ['build pipeline', /^editor\/build\/pipeline\//],
  ['scene compiler', /^editor\/build\/compiler\//],
  ['git', /(?:^|\/)node_modules\/(?:isomorphic-git|@isomorphic-git)\//],
  ['CodeMirror', /(?:^|\/)node_modules\/(?:codemirror|@codemirror|@lezer)\//],
  ['three', /(?:^|\/)node_modules\/three\//],
  ['wavesurfer', /(?:^|\/)node_modules\/wavesurfer\.js\//],
  ['kept draft storage', /^editor\/shell\/draft(?:Storage|Entries)\.ts$/],
] as const;

let hub: LoadedTogether;
let frame: LoadedTogether;
let outDir = '';

beforeAll(async () => {
  let bundle: Rolldown.OutputBundle | undefined;
  const reader: Plugin = {
    name: 'bundle-reader',
    enforce: 'post',
    generateBundle(_options, output) {
      bundle = output;
    },
  };
  // Built as the page is, whatever mode the test runner set; nothing is written.
  const nodeEnv = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  outDir = await mkdtemp(join(tmpdir(), 'korvel-hub-entry-'));
  try {
    await build({
      root: REPOSITORY,
      configFile: join(REPOSITORY, 'vite.config.ts'),
      mode: 'production',
      logLevel: 'error',
      plugins: [reader],
      build: { outDir, emptyOutDir: true, write: false },
    });
  } finally {
    process.env.NODE_ENV = nodeEnv;
  }
  if (!bundle) throw new Error('hubEntry: the build gave no bundle');
  hub = loadedWith(bundle, entryChunk(bundle));
  frame = loadedWith(bundle, chunkOf(bundle, PROJECT_FRAME));
});

afterAll(async () => {
  if (outDir) await rm(outDir, { recursive: true, force: true });
});

describe('the hub\'s first frame', () => {
  it.each(LATER)('loads no %s', (_what, pattern) => {
    expect(hub.modules.filter((id) => pattern.test(id))).toEqual([]);
  });

  it(`loads less than ${ENTRY_BUDGET_BYTES / 1024} KB of script`, () => {
    expect(hub.bytes, hub.chunks.join(', ')).toBeLessThan(ENTRY_BUDGET_BYTES);
  });
});

describe('opening a project', () => {
  // The frame holds the build, but zip and compression wait for the first build or archive.
  it.each([['zip', ZIP], ['compression', COMPRESSION]] as const)('loads no %s', (_what, pattern) => {
    expect(frame.modules.filter((id) => pattern.test(id))).toEqual([]);
  });
});
