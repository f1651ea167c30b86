// Zip archives of projects, shared by all three backends: templates and ".korvel"
// archives are unpacked into a project folder, folders are packed for export.
// Every entry is checked before the first byte is written, so an archive with a bad
// entry is refused whole and nothing lands outside the project. An archive is read from
// its directory and one entry at a time (small ones a few together), never loaded whole.
// JSZip loads with the first archive packed, not with the editor.
import { isJsonObject, parseJsonOrNull, toDocumentJson } from '../documentJson';
import { checkNameClashes, readVerifiedEntry, verifyFileEntries, type ArchiveLimits } from './archiveChecks';
import { InvalidArchiveError, type ArchiveEntry, type CheckedArchive } from './checkedArchive';
import { parseArchiveEntryName } from '../projectPath';
import { newProjectId, type ProjectSettings } from '../projectSettings';
import { readZipDirectory, zipSource } from './zipDirectory';

type ZipInput = Blob | Uint8Array | ArrayBuffer;

export interface OpenArchiveOptions {
  /** Keeps the contents the check decompressed: each entry's read() hands out those very bytes, for one reader. */
  keepContents?: boolean;
  /** How far entries may go; the defaults are an author's assets'. */
  limits?: ArchiveLimits;
}

/**
 * Reads a zip and checks it whole: every entry name (files and folders), clashes between
 * names, and the content of every file against its recorded size and checksum under the
 * size cap. Throws InvalidArchiveError, UnsafePathError or ArchiveRefusedError.
 */
export async function openArchive(input: ZipInput, options: OpenArchiveOptions = {}): Promise<CheckedArchive> {
  const source = zipSource(input);
  const directory = await readZipDirectory(source);
  if (directory === null) throw new InvalidArchiveError('Not a valid zip file: its directory cannot be read');
  const files: string[][] = [];
  const folders: string[][] = [];
  for (const { name } of directory) {
    const isFolder = name.endsWith('/');
    (isFolder ? folders : files).push(parseArchiveEntryName(name, isFolder));
  }
  checkNameClashes(files, folders);
  const records = directory.filter((entry) => !entry.name.endsWith('/'));
  const contents = await verifyFileEntries(source, records, options.limits, options.keepContents === true);
  const entries: ArchiveEntry[] = records.map((record, index) => ({
    path: files[index],
    size: record.uncompressedSize,
    read: contents ? () => Promise.resolve(contents[index]) : () => readVerifiedEntry(source, record),
  }));
  return { entries };
}

/** Where an archive is unpacked: a project folder of some backend. */
export interface ArchiveTarget {
  writeBytes(path: string[], bytes: Uint8Array): Promise<void>;
  readText(path: string[]): Promise<string | null>;
  writeText(path: string[], text: string): Promise<void>;
}

/** The project.json an unpacked project gets: its own name, a new id, the creation time kept. */
export function restampedSettings(text: string | null, name: string, now: number = Date.now()): ProjectSettings {
  const parsed = text === null ? null : parseJsonOrNull(text);
  const record: ProjectSettings = isJsonObject(parsed) ? parsed : {};
  const created = record.created !== undefined && record.created !== null ? record.created : now;
  return { ...record, name, id: newProjectId(), created };
}

/** How many files are written side by side: a storage whose every write waits on another process keeps several under way. */
const WRITTEN_TOGETHER = 8;
/** The most bytes the files written side by side hold together; a larger file is written alone. */
const BYTES_WRITTEN_TOGETHER = 1024 * 1024;

/**
 * Writes every entry into the target, small ones side by side, so an archive of many tiny
 * files does not wait on each write in turn, while the contents held at once stay within the
 * largest entry or a slice. After a failed write no further entry is started; those under
 * way finish and the first failure is passed on.
 */
async function writeEntries(target: ArchiveTarget, entries: readonly ArchiveEntry[]): Promise<void> {
  const writing = new Set<Promise<void>>();
  let heldBytes = 0;
  const failures: unknown[] = [];
  for (const entry of entries) {
    while (writing.size > 0 && (writing.size >= WRITTEN_TOGETHER || heldBytes + entry.size > BYTES_WRITTEN_TOGETHER)) {
      await Promise.race(writing);
    }
    if (failures.length > 0) break;
    heldBytes += entry.size;
    const write: Promise<void> = (async () => { await target.writeBytes(entry.path, await entry.read()); })()
      .catch((error: unknown) => { failures.push(error); })
      .finally(() => {
        heldBytes -= entry.size;
        writing.delete(write);
      });
    writing.add(write);
  }
  await Promise.all(writing);
  if (failures.length > 0) throw failures[0];
}

/** Writes every file of a template or project archive into the target, then re-stamps project.json. */
export async function unpackProjectArchive(target: ArchiveTarget, archive: CheckedArchive, name: string): Promise<void> {
  await writeEntries(target, archive.entries);
  const settings = restampedSettings(await target.readText(['project.json']), name);
  await target.writeText(['project.json'], toDocumentJson(settings));
}

export interface ArchiveFile {
  name: string;
  bytes: Uint8Array;
}

/** A zip of these files with entries stored uncompressed, the form of project archives and packs. */
export async function buildArchive(files: readonly ArchiveFile[]): Promise<Blob> {
  const { default: Zip } = await import('jszip');
  const zip = new Zip();
  for (const file of files) zip.file(file.name, file.bytes, { binary: true });
  const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'STORE' });
  return new Blob([bytes as Uint8Array<ArrayBuffer>], { type: 'application/zip' });
}

/** What packing needs of a folder entry: the archive lies below the backends and names only this. */
export interface ArchiveSourceEntry {
  name: string;
  fullPath: string[];
  kind: 'file' | 'directory';
}

/** What packing needs from a backend. */
export interface ArchiveSource {
  readDir(path: string[]): Promise<ArchiveSourceEntry[]>;
  readBytes(path: string[]): Promise<Uint8Array | null>;
}

/**
 * Every file below `folder`, named by `prefix` plus its path inside the folder.
 * A file that cannot be read fails the whole collection: an export never leaves
 * files out quietly.
 */
export async function collectFolder(source: ArchiveSource, folder: string[], prefix: string[]): Promise<ArchiveFile[]> {
  const files: ArchiveFile[] = [];
  for (const entry of await source.readDir(folder)) {
    const inner = [...prefix, entry.name];
    if (entry.kind === 'directory') {
      files.push(...(await collectFolder(source, entry.fullPath, inner)));
      continue;
    }
    const bytes = await source.readBytes(entry.fullPath);
    if (bytes === null) throw new Error(`projectArchive: could not read ${entry.fullPath.join('/')}`);
    files.push({ name: inner.join('/'), bytes });
  }
  return files;
}
