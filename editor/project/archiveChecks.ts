// The checks a zip passes before anything of it is written: every entry is decompressed
// once and compared with the size and checksum its directory records, the sizes together
// stay under a cap, and no name is both a file and a folder. A damaged last entry or a
// zip bomb is thus found while the target is still untouched.
import type JSZip from 'jszip';

/** Above this many bytes unpacked, an archive is refused (it is most likely a zip bomb). */
export const MAX_UNPACKED_BYTES = 2 * 1024 ** 3;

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
  crc32: number;
}

interface StreamingObject {
  internalStream(type: 'uint8array'): {
    on(event: 'data', listener: (chunk: Uint8Array) => void): unknown;
    on(event: 'end', listener: () => void): unknown;
    on(event: 'error', listener: (error: unknown) => void): unknown;
    pause(): unknown;
    resume(): unknown;
  };
}

function recordedContent(object: JSZip.JSZipObject): RecordedContent {
  const data = (object as unknown as { _data?: Partial<RecordedContent> })._data;
  // JSZip keeps the recorded content of a loaded entry, except for an empty one, which it
  // replaces with empty content of its own.
  const size = typeof data?.uncompressedSize === 'number' ? data.uncompressedSize : 0;
  const crc = typeof data?.crc32 === 'number' ? data.crc32 : 0;
  // The four-byte size is read as a signed number: sizes of 2 GiB and more come out negative.
  return { uncompressedSize: size < 0 ? size + 2 ** 32 : size, crc32: crc };
}

// Eight tables, so the checksum takes eight bytes a step: the checks read every byte of
// an archive, and a byte a step made them the slowest part of opening a large one.
const CRC_TABLES = (() => {
  const tables = new Int32Array(8 * 256);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    tables[n] = c;
  }
  for (let n = 0; n < 256; n += 1) {
    for (let t = 1; t < 8; t += 1) {
      const previous = tables[(t - 1) * 256 + n];
      tables[t * 256 + n] = (previous >>> 8) ^ tables[previous & 0xff];
    }
  }
  return tables;
})();

function updateCrc(crc: number, chunk: Uint8Array): number {
  const t = CRC_TABLES;
  let c = crc | 0;
  let i = 0;
  for (const whole = chunk.length - (chunk.length % 8); i < whole; i += 8) {
    const low = c ^ (chunk[i] | (chunk[i + 1] << 8) | (chunk[i + 2] << 16) | (chunk[i + 3] << 24));
    c = t[1792 + (low & 0xff)] ^ t[1536 + ((low >>> 8) & 0xff)] ^ t[1280 + ((low >>> 16) & 0xff)] ^ t[1024 + (low >>> 24)]
      ^ t[768 + chunk[i + 4]] ^ t[512 + chunk[i + 5]] ^ t[256 + chunk[i + 6]] ^ t[chunk[i + 7]];
  }
  for (; i < chunk.length; i += 1) c = t[(c ^ chunk[i]) & 0xff] ^ (c >>> 8);
  return c;
}

/** The CRC-32 of some bytes, as zip files record it. */
export function crc32(bytes: Uint8Array): number {
  return (updateCrc(0xffffffff, bytes) ^ 0xffffffff) >>> 0;
}

/**
 * Decompresses one entry without keeping its bytes, stopping as soon as it yields more
 * than it records (an entry that lies about its size cannot fill the memory).
 */
function verifyEntry(object: JSZip.JSZipObject, recorded: RecordedContent): Promise<void> {
  return new Promise((resolve, reject) => {
    const stream = (object as unknown as StreamingObject).internalStream('uint8array');
    let length = 0;
    let crc = 0xffffffff;
    let settled = false;
    const fail = (why: string) => {
      if (settled) return;
      settled = true;
      stream.pause();
      reject(new ArchiveRefusedError(`The entry "${object.name}" is damaged: ${why}`));
    };
    stream.on('data', (chunk) => {
      length += chunk.length;
      if (length > recorded.uncompressedSize) fail('it holds more than its recorded size');
      else crc = updateCrc(crc, chunk);
    });
    stream.on('error', (error) => fail(error instanceof Error ? error.message : String(error)));
    stream.on('end', () => {
      if (settled) return;
      if (length !== recorded.uncompressedSize) fail('it holds less than its recorded size');
      else if (((crc ^ 0xffffffff) >>> 0) !== recorded.crc32 >>> 0) fail('its checksum does not match');
      else {
        settled = true;
        resolve();
      }
    });
    stream.resume();
  });
}

function sizeText(bytes: number): string {
  return `${Math.round(bytes / 1024 ** 3)} GiB`;
}

// Entries checked at the same time: each check waits on the unpacker between chunks, so
// a few side by side finish much sooner than one after another, while the inflaters held
// at once stay few.
const CHECKS_AT_ONCE = 8;

/**
 * Refuses the zip unless every file entry decompresses to what it records, within the cap.
 * A few entries are checked at once; the refusal names the first damaged entry in the
 * zip's order, as checking them one by one would.
 */
export async function verifyFileEntries(objects: readonly JSZip.JSZipObject[], cap = MAX_UNPACKED_BYTES): Promise<void> {
  const recorded = objects.map(recordedContent);
  const total = recorded.reduce((sum, entry) => sum + entry.uncompressedSize, 0);
  if (total > cap) {
    throw new ArchiveRefusedError(`The archive would unpack to more than ${sizeText(cap)}; it is refused (it may be a zip bomb)`);
  }
  // Entries start in order and none starts after a failure, so every entry before a
  // failed one has been checked when the first failure in order is picked.
  const failures = new Map<number, unknown>();
  let next = 0;
  const checkInTurn = async () => {
    while (failures.size === 0 && next < objects.length) {
      const index = next;
      next += 1;
      await verifyEntry(objects[index], recorded[index]).catch((error: unknown) => failures.set(index, error));
    }
  };
  await Promise.all(Array.from({ length: Math.min(CHECKS_AT_ONCE, objects.length) }, checkInTurn));
  if (failures.size > 0) throw failures.get(Math.min(...failures.keys()));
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
