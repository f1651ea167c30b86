// The directory of a zip, read as it is stored, and each entry's bytes read from the zip
// where they lie. Only the directory and a few small slices are held at a time: a zip the
// author picked from the disk is never loaded whole, so unpacking it takes about the memory
// of its largest entry.

const END_OF_DIRECTORY = 0x06054b50;
const ZIP64_LOCATOR = 0x07064b50;
const ZIP64_END_OF_DIRECTORY = 0x06064b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const ZIP64_EXTRA = 0x0001;
// The end record is 22 bytes, followed by a comment of at most 65535 bytes; a zip64
// locator of 20 bytes stands right before it.
const END_SEARCH = 22 + 0xffff;
const LOCATOR_SIZE = 20;
const ZIP64_END_SIZE = 56;

/** Where the bytes of a zip are read from: a file, or bytes in memory. */
export interface ZipSource {
  size: number;
  read(start: number, end: number): Promise<Uint8Array>;
}

/** How much of a file a small read brings in: the local headers and contents of tiny entries lie side by side. */
const READ_AHEAD = 64 * 1024;
/** How many slices read ahead are held: one for each entry checked side by side, so they do not push out each other's. */
const SLICES_HELD = 8;

interface SliceRead {
  start: number;
  end: number;
  bytes: Promise<Uint8Array>;
}

/**
 * A file read a slice at a time. Each read of a file costs far more than its few bytes, so a
 * small read brings in the slice that starts there, and the reads after it are served from
 * that slice while they fall inside it: an archive of tiny entries is read in a few slices
 * rather than twice per entry. The latest few slices are held; reads of a slice's size or
 * more go to the file alone.
 */
function fileSource(file: Blob): ZipSource {
  const readFile = async (start: number, end: number) => new Uint8Array(await file.slice(start, end).arrayBuffer());
  const held: SliceRead[] = [];
  return {
    size: file.size,
    read: async (start, end) => {
      if (end - start >= READ_AHEAD) return readFile(start, end);
      let slice = held.find((read) => read.start <= start && end <= read.end);
      if (slice === undefined) {
        const sliceEnd = Math.min(file.size, start + READ_AHEAD);
        slice = { start, end: sliceEnd, bytes: readFile(start, sliceEnd) };
        held.push(slice);
        if (held.length > SLICES_HELD) held.shift();
      }
      return (await slice.bytes).subarray(start - slice.start, end - slice.start);
    },
  };
}

export function zipSource(input: Blob | Uint8Array | ArrayBuffer): ZipSource {
  if (input instanceof Blob) return fileSource(input);
  const bytes = input instanceof Uint8Array ? input : new Uint8Array(input);
  return { size: bytes.length, read: async (start, end) => bytes.subarray(start, end) };
}

/** What the directory records of one entry. */
export interface ZipEntryRecord {
  /** The name as stored (a folder's ends with "/"). */
  name: string;
  /** 0 stored, 8 deflated. */
  method: number;
  /** Bit 0: the entry is encrypted. */
  flags: number;
  crc32: number;
  compressedSize: number;
  uncompressedSize: number;
  /** Where the entry's local header starts in the source. */
  headerOffset: number;
}

const view = (bytes: Uint8Array) => new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);

/** The sizes and offset an entry records as all ones are in its zip64 extra field, in this order. */
function applyZip64(entry: ZipEntryRecord, extra: Uint8Array): void {
  const data = view(extra);
  for (let at = 0; at + 4 <= extra.length;) {
    const id = data.getUint16(at, true);
    const length = data.getUint16(at + 2, true);
    if (id === ZIP64_EXTRA) {
      let field = at + 4;
      const take = (key: 'uncompressedSize' | 'compressedSize' | 'headerOffset') => {
        if (entry[key] !== 0xffffffff || field + 8 > at + 4 + length) return;
        entry[key] = Number(data.getBigUint64(field, true));
        field += 8;
      };
      take('uncompressedSize');
      take('compressedSize');
      take('headerOffset');
      return;
    }
    at += 4 + length;
  }
}

/** The entries of the zip's directory in their stored order, or null when it cannot be found or read. */
export async function readZipDirectory(source: ZipSource): Promise<ZipEntryRecord[] | null> {
  if (source.size < 22) return null;
  const tailStart = Math.max(0, source.size - END_SEARCH - LOCATOR_SIZE);
  const tail = await source.read(tailStart, source.size);
  const tailView = view(tail);
  let end = -1;
  for (let at = tail.length - 22; at >= Math.max(0, tail.length - END_SEARCH); at -= 1) {
    if (tailView.getUint32(at, true) === END_OF_DIRECTORY) {
      end = at;
      break;
    }
  }
  if (end < 0) return null;
  let count = tailView.getUint16(end + 10, true);
  // A zip of more than 65,535 entries written without zip64 records (as JSZip writes one)
  // keeps only the low 16 bits of its count: the records that follow tell the rest.
  let countWraps = true;
  let size = tailView.getUint32(end + 12, true);
  let recordedStart = tailView.getUint32(end + 16, true);
  // The directory sits right before its end record, whatever was put in front of the zip:
  // offsets recorded in it are shifted by what was.
  let directoryEnd = tailStart + end;
  const locator = end - LOCATOR_SIZE;
  if (locator >= 0 && tailView.getUint32(locator, true) === ZIP64_LOCATOR) {
    const recorded = Number(tailView.getBigUint64(locator + 8, true));
    for (const candidate of [recorded, tailStart + locator - ZIP64_END_SIZE]) {
      if (candidate < 0 || candidate + ZIP64_END_SIZE > source.size) continue;
      const record = view(await source.read(candidate, candidate + ZIP64_END_SIZE));
      if (record.getUint32(0, true) !== ZIP64_END_OF_DIRECTORY) continue;
      count = Number(record.getBigUint64(32, true));
      countWraps = false;
      size = Number(record.getBigUint64(40, true));
      recordedStart = Number(record.getBigUint64(48, true));
      directoryEnd = candidate;
      break;
    }
  }
  const start = directoryEnd - size;
  if (start < 0) return null;
  const shift = start - recordedStart;
  const directory = await source.read(start, directoryEnd);
  const data = view(directory);
  const decoder = new TextDecoder();
  const entries: ZipEntryRecord[] = [];
  let at = 0;
  const isRecord = () => at + 46 <= directory.length && data.getUint32(at, true) === DIRECTORY_ENTRY;
  for (let index = 0; index < count || (countWraps && isRecord()); index += 1) {
    if (!isRecord()) return null;
    const nameLength = data.getUint16(at + 28, true);
    const extraLength = data.getUint16(at + 30, true);
    const commentLength = data.getUint16(at + 32, true);
    const entry: ZipEntryRecord = {
      name: decoder.decode(directory.subarray(at + 46, at + 46 + nameLength)),
      flags: data.getUint16(at + 8, true),
      method: data.getUint16(at + 10, true),
      crc32: data.getUint32(at + 16, true),
      compressedSize: data.getUint32(at + 20, true),
      uncompressedSize: data.getUint32(at + 24, true),
      headerOffset: data.getUint32(at + 42, true),
    };
    applyZip64(entry, directory.subarray(at + 46 + nameLength, at + 46 + nameLength + extraLength));
    entry.headerOffset += shift;
    entries.push(entry);
    at += 46 + nameLength + extraLength + commentLength;
  }
  // Records past the count that the count's low bits do not account for are not the zip's.
  if (entries.length % 0x10000 !== count % 0x10000) entries.length = count;
  return entries;
}

/** Where the entry's stored bytes start, after its local header; null when no local header is there. */
export async function entryDataStart(source: ZipSource, entry: ZipEntryRecord): Promise<number | null> {
  if (entry.headerOffset < 0 || entry.headerOffset + 30 > source.size) return null;
  const header = view(await source.read(entry.headerOffset, entry.headerOffset + 30));
  if (header.getUint32(0, true) !== LOCAL_HEADER) return null;
  return entry.headerOffset + 30 + header.getUint16(26, true) + header.getUint16(28, true);
}
