// Writes a zip from entries whose compressed bytes may still be on their way (from build
// workers), in the order the entries were added. The layout is the one JSZip writes for
// DEFLATE with Unix modes: sizes in the local headers, no data descriptors, the Unicode
// path field for names that are not ASCII, and the date in UTC fields.
import { crc32 } from '../../../crc32';
import type { CompressedEntry } from './compressEntry';

interface PendingEntry {
  name: Uint8Array;
  dir: boolean;
  mode: number;
  content: Promise<CompressedEntry> | null;
}

const encoder = new TextEncoder();

class ByteWriter {
  private readonly bytes: Uint8Array;
  private readonly view: DataView;
  private at = 0;
  constructor(size: number) {
    this.bytes = new Uint8Array(size);
    this.view = new DataView(this.bytes.buffer);
  }
  u16(value: number): this { this.view.setUint16(this.at, value, true); this.at += 2; return this; }
  u32(value: number): this { this.view.setUint32(this.at, value >>> 0, true); this.at += 4; return this; }
  raw(data: Uint8Array): this { this.bytes.set(data, this.at); this.at += data.length; return this; }
  done(): Uint8Array<ArrayBuffer> { return this.bytes as Uint8Array<ArrayBuffer>; }
}

function dosTime(date: Date): number {
  return (((date.getUTCHours() << 6) | date.getUTCMinutes()) << 5) | (date.getUTCSeconds() / 2);
}

function dosDate(date: Date): number {
  return ((((date.getUTCFullYear() - 1980) << 4) | (date.getUTCMonth() + 1)) << 5) | date.getUTCDate();
}

/** The "up" extra field: version, CRC of the stored name, the UTF-8 name. */
function unicodePathField(name: Uint8Array): Uint8Array {
  return new ByteWriter(4 + 5 + name.length).u16(0x7075).u16(5 + name.length).raw(new Uint8Array([1])).u32(crc32(name)).raw(name).done();
}

export class ZipWriter {
  private readonly entries: PendingEntry[] = [];
  private readonly names = new Map<string, PendingEntry>();

  constructor(private readonly date: Date) {}

  /** A folder entry, stored uncompressed and empty. */
  addFolder(path: string, mode: number): void {
    this.put(path, { name: encoder.encode(path), dir: true, mode, content: null });
  }

  /** A file entry; a later file with the same path takes the earlier one's place. */
  addFile(path: string, content: Promise<CompressedEntry>, mode: number): void {
    // Settled here so that a failure surfaces when the zip is written, not as unhandled.
    content.catch(() => undefined);
    this.put(path, { name: encoder.encode(path), dir: false, mode, content });
  }

  private put(path: string, entry: PendingEntry): void {
    const earlier = this.names.get(path);
    if (earlier) this.entries[this.entries.indexOf(earlier)] = entry;
    else this.entries.push(entry);
    this.names.set(path, entry);
  }

  /** The archive; `onPercent` hears how many entries are ready, 0 to 100. */
  async generate(onPercent: (percent: number) => void = () => {}): Promise<Blob> {
    const time = dosTime(this.date);
    const day = dosDate(this.date);
    const parts: BlobPart[] = [];
    const central: Uint8Array[] = [];
    let offset = 0;
    let ready = 0;
    for (const entry of this.entries) {
      const content = entry.content ? await entry.content : null;
      const deflated = content?.deflated ?? false;
      const data = content?.data ?? new Uint8Array(0);
      const ascii = entry.name.every((b) => b < 0x80);
      const extra = ascii ? new Uint8Array(0) : unicodePathField(entry.name);
      const header = (w: ByteWriter) => w
        .u16(10).u16(ascii ? 0 : 0x0800).u16(deflated ? 8 : 0).u16(time).u16(day)
        .u32(content?.crc32 ?? 0).u32(data.length).u32(content?.size ?? 0)
        .u16(entry.name.length).u16(extra.length);
      parts.push(header(new ByteWriter(30 + entry.name.length + extra.length).u32(0x04034b50)).raw(entry.name).raw(extra).done());
      parts.push(data as Uint8Array<ArrayBuffer>);
      const attributes = ((entry.mode & 0xffff) << 16 | (entry.dir ? 0x10 : 0)) >>> 0;
      central.push(header(new ByteWriter(46 + entry.name.length + extra.length).u32(0x02014b50).u16(0x031e))
        .u16(0).u16(0).u16(0).u32(attributes).u32(offset).raw(entry.name).raw(extra).done());
      offset += 30 + entry.name.length + extra.length + data.length;
      onPercent((++ready / this.entries.length) * 100);
    }
    const centralSize = central.reduce((sum, record) => sum + record.length, 0);
    const end = new ByteWriter(22).u32(0x06054b50).u16(0).u16(0).u16(this.entries.length).u16(this.entries.length)
      .u32(centralSize).u32(offset).u16(0).done();
    return new Blob([...parts, ...(central as Uint8Array<ArrayBuffer>[]), end], { type: 'application/zip' });
  }
}
