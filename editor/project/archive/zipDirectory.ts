// The entry names of a zip as they are stored in its central directory. JSZip resolves
// ".." in names before handing them out, and keeps the stored form only for files, so
// folder entries are read here to be judged by the same rules as files.

const END_OF_DIRECTORY = 0x06054b50;
const ZIP64_LOCATOR = 0x07064b50;
const ZIP64_END_OF_DIRECTORY = 0x06064b50;
const DIRECTORY_ENTRY = 0x02014b50;
// The end record is 22 bytes, followed by a comment of at most 65535 bytes.
const END_SEARCH = 22 + 0xffff;

/** The stored names, or null when the directory cannot be found or read. */
export function storedEntryNames(bytes: Uint8Array): string[] | null {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const u32 = (at: number) => view.getUint32(at, true);
  const u16 = (at: number) => view.getUint16(at, true);
  let end = -1;
  for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - END_SEARCH); at -= 1) {
    if (u32(at) === END_OF_DIRECTORY) {
      end = at;
      break;
    }
  }
  if (end < 0) return null;
  let count = u16(end + 10);
  let size = u32(end + 12);
  // The directory sits right before its end record, whatever was put in front of the zip.
  let recordStart = end;
  const locator = end - 20;
  if (locator >= 0 && u32(locator) === ZIP64_LOCATOR) {
    const recorded = Number(view.getBigUint64(locator + 8, true));
    const zip64End = [recorded, locator - 56].find((candidate) => candidate >= 0 && candidate + 56 <= bytes.length && u32(candidate) === ZIP64_END_OF_DIRECTORY);
    if (zip64End !== undefined) {
      count = Number(view.getBigUint64(zip64End + 32, true));
      size = Number(view.getBigUint64(zip64End + 40, true));
      recordStart = zip64End;
    }
  }
  let at = recordStart - size;
  if (at < 0) return null;
  const decoder = new TextDecoder();
  const names: string[] = [];
  for (let index = 0; index < count; index += 1) {
    if (at + 46 > bytes.length || u32(at) !== DIRECTORY_ENTRY) return null;
    const nameLength = u16(at + 28);
    const extraLength = u16(at + 30);
    const commentLength = u16(at + 32);
    names.push(decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength)));
    at += 46 + nameLength + extraLength + commentLength;
  }
  return names;
}
