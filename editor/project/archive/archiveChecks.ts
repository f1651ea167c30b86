// The checks a zip passes before anything of it is written: every entry is decompressed
// once and compared with the size and checksum its directory records, each entry stays
// within what an author's asset can be (its size and how far it is compressed), the sizes
// together stay under a cap, and no name is both a file and a folder. A damaged last entry
// or a zip bomb is thus found while the target is still untouched. Decompressing keeps
// nothing but the contents asked for: small slices of output that die young, so the memory
// the checks take stays near the size of what will be written.
import type JSZip from 'jszip';
import { CRC32_START, finishCrc32, updateCrc32 } from '../../crc32';

/** Above this many bytes unpacked, an archive is refused (it is most likely a zip bomb). */
export const MAX_UNPACKED_BYTES = 2 * 1024 ** 3;

/** How far an archive's entries may go before it is refused as a zip bomb. */
export interface ArchiveLimits {
  /** All files together, unpacked. */
  totalBytes: number;
  /** One file unpacked: more than any image, sound or video of a game. */
  entryBytes: number;
  /** Unpacked over stored size of one file: assets are mostly compressed already, documents are text. */
  ratio: number;
  /** Files up to this size unpacked are not held to the ratio (a small run of zeros compresses without bound). */
  ratioFromBytes: number;
}

export const ARCHIVE_LIMITS: ArchiveLimits = {
  totalBytes: MAX_UNPACKED_BYTES,
  entryBytes: 1024 ** 3,
  ratio: 500,
  ratioFromBytes: 1024 ** 2,
};

/** The zip can be read but is refused as a whole; the message says why. */
export class ArchiveRefusedError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ArchiveRefusedError';
  }
}

/** What the zip's directory records of an entry (JSZip keeps it on the loaded object). */
interface RecordedContent {
  uncompressedSize: number;
  compressedSize: number;
  crc32: number;
}

/** What JSZip keeps of a loaded entry: the bytes as stored and how they are compressed. */
interface StoredContent {
  compressedContent?: unknown;
  compression?: { magic?: unknown };
}

const STORED = '\x00\x00';
const DEFLATED = '\x08\x00';

function recordedContent(object: JSZip.JSZipObject): RecordedContent {
  const data = (object as unknown as { _data?: Partial<RecordedContent> })._data;
  // JSZip keeps the recorded content of a loaded entry, except for an empty one, which it
  // replaces with empty content of its own.
  const size = typeof data?.uncompressedSize === 'number' ? data.uncompressedSize : 0;
  const stored = typeof data?.compressedSize === 'number' ? data.compressedSize : 0;
  const crc = typeof data?.crc32 === 'number' ? data.crc32 : 0;
  // The four-byte sizes are read as signed numbers: sizes of 2 GiB and more come out negative.
  const unsigned = (value: number) => (value < 0 ? value + 2 ** 32 : value);
  return { uncompressedSize: unsigned(size), compressedSize: unsigned(stored), crc32: crc };
}

/** Output inflated between two breaks, so a large entry does not hold up the page. */
const INFLATED_AT_ONCE = 1024 * 1024;
/** The most output an inflater hands over at once: small enough to die young when not kept. */
const OUTPUT_CHUNK = 64 * 1024;

const nextTask = () => new Promise<void>((resolve) => { setTimeout(resolve, 0); });

/**
 * Decompresses one entry, stopping as soon as it yields more than it records (an entry
 * that lies about its size cannot fill the memory); with `keep`, the verified content.
 * The entry is inflated straight from the bytes JSZip located, in one pass.
 */
async function verifyEntry(object: JSZip.JSZipObject, recorded: RecordedContent, keep: boolean): Promise<Uint8Array | null> {
  const damaged = (why: string) => new ArchiveRefusedError(`The entry "${object.name}" is damaged: ${why}`);
  // Kept contents go straight into one buffer of the recorded size, never a second copy.
  const kept = keep ? new Uint8Array(recorded.uncompressedSize) : null;
  let length = 0;
  let crc = CRC32_START;
  const take = (chunk: Uint8Array) => {
    if (length + chunk.length > recorded.uncompressedSize) throw damaged('it holds more than its recorded size');
    crc = updateCrc32(crc, chunk);
    kept?.set(chunk, length);
    length += chunk.length;
  };
  const data = (object as unknown as { _data?: StoredContent })._data;
  // JSZip loads an entry that records no content as empty content of its own.
  const stored = data?.compressedContent instanceof Uint8Array ? data.compressedContent : new Uint8Array(0);
  const method = data?.compressedContent instanceof Uint8Array ? data.compression?.magic : STORED;
  if (method === STORED) {
    for (let at = 0; at < stored.length; at += INFLATED_AT_ONCE) {
      if (at > 0) await nextTask();
      take(stored.subarray(at, at + INFLATED_AT_ONCE));
    }
  } else if (method === DEFLATED) {
    // The archive code loads with the first archive opened, not with the editor.
    const { Inflate } = await import('pako');
    const inflater = new Inflate({ raw: true, chunkSize: Math.max(1, Math.min(recorded.uncompressedSize, OUTPUT_CHUNK)) });
    inflater.onData = take;
    // Input slices sized by the entry's own ratio, so each inflates to about the same output.
    const ratio = recorded.uncompressedSize / Math.max(1, stored.length);
    const slice = Math.max(1024, Math.floor(INFLATED_AT_ONCE / Math.max(1, ratio)));
    let at = 0;
    do {
      if (at > 0) await nextTask();
      const end = at + slice;
      inflater.push(stored.subarray(at, end), end >= stored.length);
      if (inflater.err) throw damaged(inflater.msg || 'it cannot be decompressed');
      at = end;
    } while (at < stored.length && !inflater.ended);
  } else {
    throw damaged('its compression is unknown');
  }
  if (length !== recorded.uncompressedSize) throw damaged('it holds less than its recorded size');
  if (finishCrc32(crc) !== recorded.crc32 >>> 0) throw damaged('its checksum does not match');
  return kept;
}

function sizeText(bytes: number): string {
  const units = ['bytes', 'KiB', 'MiB', 'GiB'];
  let value = bytes;
  let unit = 0;
  while (value >= 1024 && unit < units.length - 1) {
    value /= 1024;
    unit += 1;
  }
  return `${Number.isInteger(value) ? value : value.toFixed(1)} ${units[unit]}`;
}

/** Refuses an entry that no asset of a game can be, from what the zip records of it. */
function checkEntryLimits(name: string, recorded: RecordedContent, limits: ArchiveLimits): void {
  const size = recorded.uncompressedSize;
  const ratio = size / Math.max(1, recorded.compressedSize);
  const overSize = size > limits.entryBytes;
  const overRatio = size > limits.ratioFromBytes && ratio > limits.ratio;
  if (!overSize && !overRatio) return;
  throw new ArchiveRefusedError(
    `The entry "${name}" would unpack to ${sizeText(size)}, ${Math.round(ratio)} times its stored size; `
    + `an asset may be at most ${sizeText(limits.entryBytes)} and, above ${sizeText(limits.ratioFromBytes)}, at most ${limits.ratio} times its stored size. `
    + 'The archive is refused (it may be a zip bomb)',
  );
}

/** How many entries are checked side by side: others go on while a large one pauses between slices, and few enough inflaters are alive at once. */
const VERIFIED_TOGETHER = 8;

/**
 * Refuses the zip unless every file entry decompresses to what it records, within the
 * limits; the first damaged entry in the zip's order is the one reported. With `keep`, the
 * verified contents in the entries' order, else null.
 */
export async function verifyFileEntries(objects: readonly JSZip.JSZipObject[], limits: ArchiveLimits = ARCHIVE_LIMITS, keep = false): Promise<Uint8Array[] | null> {
  const recorded = objects.map(recordedContent);
  const total = recorded.reduce((sum, entry) => sum + entry.uncompressedSize, 0);
  if (total > limits.totalBytes) {
    throw new ArchiveRefusedError(`The archive would unpack to more than ${sizeText(limits.totalBytes)}; it is refused (it may be a zip bomb)`);
  }
  objects.forEach((object, index) => checkEntryLimits(object.name, recorded[index], limits));
  const contents: (Uint8Array | null)[] = new Array(objects.length).fill(null);
  const failures: unknown[] = new Array(objects.length);
  let failed = false;
  let next = 0;
  const verifyNext = async (): Promise<void> => {
    // After a failure no further entry is started; those under way finish, so the report
    // does not depend on which of them ends first.
    while (next < objects.length && !failed) {
      const index = next++;
      try {
        contents[index] = await verifyEntry(objects[index], recorded[index], keep);
      } catch (error) {
        failed = true;
        failures[index] = error;
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(VERIFIED_TOGETHER, objects.length) }, verifyNext));
  if (failed) throw failures.find((failure) => failure !== undefined);
  return keep ? contents as Uint8Array[] : null;
}

/** Refuses the zip when a name is both a file and a folder, or names two files. */
export function checkNameClashes(files: readonly string[][], folders: readonly string[][]): void {
  const fileNames = new Set<string>();
  const folderNames = new Set<string>(folders.map((path) => path.join('/')));
  for (const path of files) {
    const name = path.join('/');
    if (fileNames.has(name)) throw new ArchiveRefusedError(`The archive holds "${name}" twice`);
    fileNames.add(name);
    for (let depth = 1; depth < path.length; depth += 1) folderNames.add(path.slice(0, depth).join('/'));
  }
  for (const name of fileNames) {
    if (folderNames.has(name)) throw new ArchiveRefusedError(`The archive holds "${name}" both as a file and as a folder`);
  }
}
