// The checks a zip passes before anything of it is written: every entry is decompressed
// once and compared with the size and checksum its directory records, each entry stays
// within what an author's asset can be (its size and how far it is compressed), the sizes
// together stay under a cap, and no name is both a file and a folder. A damaged last entry
// or a zip bomb is thus found while the target is still untouched. Decompressing keeps
// nothing but the contents asked for: the zip is read and inflated in small slices that die
// young, so the checks take about the same memory whatever the archive's size.
import { CRC32_START, finishCrc32, updateCrc32 } from '../../crc32';
import { entryDataStart, type ZipEntryRecord, type ZipSource } from './zipDirectory';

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

const STORED = 0;
const DEFLATED = 8;

/** Output inflated between two breaks, so a large entry does not hold up the page. */
const INFLATED_AT_ONCE = 1024 * 1024;
/** The most output an inflater hands over at once: small enough to die young when not kept. */
const OUTPUT_CHUNK = 64 * 1024;

const nextTask = () => new Promise<void>((resolve) => { setTimeout(resolve, 0); });

/**
 * Decompresses one entry, stopping as soon as it yields more than it records (an entry
 * that lies about its size cannot fill the memory); with `keep`, the verified content.
 * The entry is read from the source a slice at a time and inflated in one pass.
 */
async function verifyEntry(source: ZipSource, recorded: ZipEntryRecord, keep: boolean): Promise<Uint8Array | null> {
  const damaged = (why: string) => new ArchiveRefusedError(`The entry "${recorded.name}" is damaged: ${why}`);
  if (recorded.flags & 1) throw new ArchiveRefusedError(`The entry "${recorded.name}" is encrypted`);
  const start = await entryDataStart(source, recorded);
  if (start === null) throw damaged('its local header is missing');
  const end = start + recorded.compressedSize;
  if (end > source.size) throw damaged('it is cut short');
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
  if (recorded.method === STORED) {
    for (let at = start; at < end; at += INFLATED_AT_ONCE) {
      if (at > start) await nextTask();
      take(await source.read(at, Math.min(end, at + INFLATED_AT_ONCE)));
    }
  } else if (recorded.method === DEFLATED) {
    // The archive code loads with the first archive opened, not with the editor.
    const { Inflate } = await import('pako');
    const inflater = new Inflate({ raw: true, chunkSize: Math.max(1, Math.min(recorded.uncompressedSize, OUTPUT_CHUNK)) });
    inflater.onData = take;
    // Input slices sized by the entry's own ratio, so each inflates to about the same output.
    const ratio = recorded.uncompressedSize / Math.max(1, recorded.compressedSize);
    const slice = Math.max(1024, Math.floor(INFLATED_AT_ONCE / Math.max(1, ratio)));
    let at = start;
    do {
      if (at > start) await nextTask();
      const next = Math.min(end, at + slice);
      inflater.push(await source.read(at, next), next >= end);
      if (inflater.err) throw damaged(inflater.msg || 'it cannot be decompressed');
      at = next;
    } while (at < end && !inflater.ended);
  } else {
    throw damaged('its compression is unknown');
  }
  if (length !== recorded.uncompressedSize) throw damaged('it holds less than its recorded size');
  if (finishCrc32(crc) !== recorded.crc32 >>> 0) throw damaged('its checksum does not match');
  return kept;
}

/** The verified content of one entry, read again from the source: for writing, one entry at a time. */
export async function readVerifiedEntry(source: ZipSource, recorded: ZipEntryRecord): Promise<Uint8Array> {
  return (await verifyEntry(source, recorded, true)) as Uint8Array;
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
function checkEntryLimits(name: string, recorded: ZipEntryRecord, limits: ArchiveLimits): void {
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
export async function verifyFileEntries(source: ZipSource, recorded: readonly ZipEntryRecord[], limits: ArchiveLimits = ARCHIVE_LIMITS, keep = false): Promise<Uint8Array[] | null> {
  const total = recorded.reduce((sum, entry) => sum + entry.uncompressedSize, 0);
  if (total > limits.totalBytes) {
    throw new ArchiveRefusedError(`The archive would unpack to more than ${sizeText(limits.totalBytes)}; it is refused (it may be a zip bomb)`);
  }
  recorded.forEach((entry) => checkEntryLimits(entry.name, entry, limits));
  const contents: (Uint8Array | null)[] = new Array(recorded.length).fill(null);
  const failures: unknown[] = new Array(recorded.length);
  let failed = false;
  let next = 0;
  const verifyNext = async (): Promise<void> => {
    // After a failure no further entry is started; those under way finish, so the report
    // does not depend on which of them ends first.
    while (next < recorded.length && !failed) {
      const index = next++;
      try {
        contents[index] = await verifyEntry(source, recorded[index], keep);
      } catch (error) {
        failed = true;
        failures[index] = error;
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(VERIFIED_TOGETHER, recorded.length) }, verifyNext));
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
