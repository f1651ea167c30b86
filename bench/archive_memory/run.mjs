// Unpacking a project archive from a file on disk: the peak resident memory the unpack
// adds, against the archive's largest entry. The archive is made on disk (stored entries,
// as project archives are, and one deflated document), then a child process opens it as a
// file-backed Blob, checks it and writes every entry to a folder, as the editor's import
// does, and reports its peak resident set size above what it held before the unpack.
//
//   node bench/archive_memory/run.mjs [--ratios] [--short] [--entries N] [--entry-mib M]
import { spawnSync } from 'node:child_process';
import { randomFillSync } from 'node:crypto';
import { createWriteStream, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { benchArgs } from '../benchRounds.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = join(here, '..', '..');
const MiB = 1024 * 1024;

/** The editor's archive module bundled for node. */
async function bundleArchiveModule(folder) {
  const { build } = await import('rolldown');
  const file = join(folder, 'projectArchive.mjs');
  await build({
    input: join(repo, 'editor/project/archive/projectArchive.ts'),
    platform: 'node',
    logLevel: 'silent',
    output: { file, format: 'esm', codeSplitting: false },
  });
  return file;
}

/** A stored zip of `entries` files of `entryBytes` each (different noise), a project.json and a deflated document. */
async function makeArchive(file, entries, entryBytes) {
  const { default: JSZip } = await import('jszip');
  const zip = new JSZip();
  zip.file('project.json', JSON.stringify({ name: 'Bench' }), { createFolders: false });
  zip.file('assets/chapters/Long.kvcp', JSON.stringify({ nodes: Array.from({ length: 20_000 }, (_, i) => ({ id: `n${i}`, content: 'text '.repeat(20) })) }), { createFolders: false, compression: 'DEFLATE' });
  const block = Buffer.alloc(entryBytes);
  for (let index = 0; index < entries; index += 1) {
    // One buffer each, or JSZip would hold the same bytes for every entry.
    zip.file(`assets/media/clip-${index}.webm`, index === 0 ? randomFillSync(block) : randomFillSync(Buffer.alloc(entryBytes)), { createFolders: false, binary: true });
  }
  await new Promise((resolve, reject) => {
    zip.generateNodeStream({ type: 'nodebuffer', streamFiles: true, compression: 'STORE' })
      .pipe(createWriteStream(file)).on('finish', resolve).on('error', reject);
  });
}

const CHILD = `
import { openAsBlob, readFileSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
const [moduleFile, archiveFile, outFolder] = process.argv.slice(2);
const { openArchive, unpackProjectArchive } = await import(moduleFile);
global.gc?.();
const before = process.memoryUsage().rss;
const blob = await openAsBlob(archiveFile);
const target = {
  async writeBytes(path, bytes) { const file = join(outFolder, ...path); await mkdir(dirname(file), { recursive: true }); await writeFile(file, bytes); },
  async readText() { return null; },
  async writeText(path, text) { await writeFile(join(outFolder, ...path), text); },
};
const started = performance.now();
await unpackProjectArchive(target, await openArchive(blob), 'Bench');
const ms = performance.now() - started;
// The peak of this program's own memory (VmHWM: getrusage's maxRSS would carry over the
// parent's from before exec); what the unpack added is what rose above the start.
const status = readFileSync('/proc/self/status', 'utf8');
const peak = Number(/VmHWM:\\s+(\\d+) kB/.exec(status)?.[1]) * 1024;
process.stdout.write(JSON.stringify({ before, peak, ms }));
`;

export async function main(args) {
  const { entries, 'entry-mib': entryMib, ratiosOnly: ratios } = benchArgs(args, 'archiveMemory', { entries: 8, 'entry-mib': 128 }, { entries: 2, 'entry-mib': 4 });
  const entryBytes = entryMib * MiB;
  const folder = mkdtempSync(join(tmpdir(), 'korvel-archive-bench-'));
  try {
    const moduleFile = await bundleArchiveModule(folder);
    const archive = join(folder, 'bench.korvel');
    await makeArchive(archive, entries, entryBytes);
    const archiveBytes = statSync(archive).size;
    const childFile = join(folder, 'unpack.mjs');
    writeFileSync(childFile, CHILD);
    const run = spawnSync(process.execPath, ['--expose-gc', childFile, moduleFile, archive, join(folder, 'out')], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] });
    if (run.status !== 0) throw new Error(`the unpack failed (exit ${run.status ?? run.signal})`);
    const { before, peak, ms } = JSON.parse(run.stdout);
    const added = peak - before;
    const mib = (bytes) => `${(bytes / MiB).toFixed(0)} MiB`;
    console.error(`archive ${mib(archiveBytes)} in ${entries + 2} entries, largest ${mib(entryBytes)}; resident before ${mib(before)}, peak ${mib(peak)}, added ${mib(added)}; ${(ms / 1000).toFixed(1)} s`);
    const line = `archive unpack: peak memory added / largest entry: ${(added / entryBytes).toFixed(2)} (goal <= 2)`;
    if (ratios) console.log(line);
    else console.error(line);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

if (fileURLToPath(import.meta.url) === process.argv[1]) await main(process.argv.slice(2));
