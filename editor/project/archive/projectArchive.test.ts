import JSZip from 'jszip';
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import { ARCHIVE_LIMITS, ArchiveRefusedError, MAX_UNPACKED_BYTES, type ArchiveLimits } from './archiveChecks';
import { importPackInto } from './packImport';
import { InvalidArchiveError, isProjectArchive } from './checkedArchive';
import { buildArchive, openArchive, restampedSettings, unpackProjectArchive } from './projectArchive';
import { UnsafePathError } from '../projectPath';

async function zipOf(entries: Record<string, string>): Promise<Uint8Array> {
  const zip = new JSZip();
  for (const [name, text] of Object.entries(entries)) zip.file(name, text);
  return zip.generateAsync({ type: 'uint8array' });
}

describe('project archives', () => {
  it.each([
    [{ 'project.json': '{}', 'assets/a.png': 'x' }, true],
    [{ 'project.json': '{}' }, false],
    [{ 'assets/a.png': 'x' }, false],
    [{ 'Game/project.json': '{}', 'Game/assets/a.png': 'x' }, false],
  ])('tells a project archive from %j: %s', async (entries, expected) => {
    expect(isProjectArchive(await openArchive(await zipOf(entries)))).toBe(expected);
  });

  it('refuses the whole archive when any entry would leave the folder', async () => {
    await expect(openArchive(await zipOf({ 'project.json': '{}', 'assets/../../x': 'x' }))).rejects.toThrow(UnsafePathError);
    await expect(openArchive(new Uint8Array([1, 2, 3]))).rejects.toThrow(InvalidArchiveError);
  });

  it('round-trips files through a stored archive', async () => {
    const blob = await buildArchive([{ name: 'project.json', bytes: new TextEncoder().encode('{"name":"A"}') }, { name: 'assets/b.bin', bytes: new Uint8Array([0, 255]) }]);
    const archive = await openArchive(blob);
    expect(await Promise.all(archive.entries.map(async (entry) => [entry.path.join('/'), Array.from(await entry.read())]))).toEqual([
      ['project.json', Array.from(new TextEncoder().encode('{"name":"A"}'))],
      ['assets/b.bin', [0, 255]],
    ]);
  });

  it.each([
    ['a record with a creation time', '{"name":"Old","id":"aaaaaaaa","created":5,"x":1}', { name: 'New', created: 5, x: 1 }],
    ['a record without one', '{"name":"Old"}', { name: 'New', created: 1000 }],
    ['no project.json', null, { name: 'New', created: 1000 }],
    ['text that is not JSON', 'not json', { name: 'New', created: 1000 }],
  ])('re-stamps %s with the new name and a new id', (_what, text, expected) => {
    const settings = restampedSettings(text, 'New', 1000);
    expect(settings).toMatchObject(expected);
    expect(settings.id).toMatch(/^[0-9a-f]{8}$/);
    expect(settings.id).not.toBe('aaaaaaaa');
  });
});

/** A stored zip of exactly these entries (a name ending in "/" is a folder entry), no others. */
async function rawZip(entries: [string, string?][]): Promise<Uint8Array> {
  const zip = new JSZip();
  for (const [name, text] of entries) {
    if (text === undefined) zip.file(name, null, { dir: true, createFolders: false });
    else zip.file(name, text, { createFolders: false });
  }
  return zip.generateAsync({ type: 'uint8array', compression: 'STORE' });
}

/** The offset of the central-directory record of `name`. */
function directoryRecord(bytes: Uint8Array, name: string): number {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  for (let at = 0; at + 46 <= bytes.length; at += 1) {
    if (view.getUint32(at, true) !== 0x02014b50) continue;
    const length = view.getUint16(at + 28, true);
    if (new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + length)) === name) return at;
  }
  throw new Error(`no record of ${name}`);
}

const patched = (bytes: Uint8Array, change: (view: DataView, bytes: Uint8Array) => void) => {
  const copy = bytes.slice();
  change(new DataView(copy.buffer), copy);
  return copy;
};

/**
 * A stored zip of empty files as JSZip writes one, without zip64 records: its end record
 * keeps only the low 16 bits of the count. Written by hand, for JSZip takes seconds for many.
 */
function zipOfEmptyFiles(names: readonly string[], recordedCount = names.length): Uint8Array {
  const encoded = names.map((name) => new TextEncoder().encode(name));
  const localBytes = encoded.reduce((sum, name) => sum + 30 + name.length, 0);
  const directoryBytes = encoded.reduce((sum, name) => sum + 46 + name.length, 0);
  const bytes = new Uint8Array(localBytes + directoryBytes + 22);
  const view = new DataView(bytes.buffer);
  let local = 0;
  let record = localBytes;
  for (const name of encoded) {
    view.setUint32(local, 0x04034b50, true);
    view.setUint16(local + 4, 10, true);
    view.setUint16(local + 26, name.length, true);
    bytes.set(name, local + 30);
    view.setUint32(record, 0x02014b50, true);
    view.setUint16(record + 4, 10, true);
    view.setUint16(record + 6, 10, true);
    view.setUint16(record + 28, name.length, true);
    view.setUint32(record + 42, local, true);
    bytes.set(name, record + 46);
    local += 30 + name.length;
    record += 46 + name.length;
  }
  view.setUint32(record, 0x06054b50, true);
  view.setUint16(record + 8, recordedCount & 0xffff, true);
  view.setUint16(record + 10, recordedCount & 0xffff, true);
  view.setUint32(record + 12, directoryBytes, true);
  view.setUint32(record + 16, localBytes, true);
  return bytes;
}

const GOOD: [string, string?][] = [['project.json', '{}'], ['assets/', undefined], ['assets/a.png', 'first'], ['assets/z.png', 'last entry']];

describe('a bad archive is refused whole before anything is written', () => {
  const cases: [string, () => Promise<Uint8Array>, RegExp][] = [
    ['a last entry whose bytes changed', async () => patched(await rawZip(GOOD), (_view, bytes) => {
      const at = new TextDecoder('latin1').decode(bytes).lastIndexOf('last entry');
      bytes[at] ^= 1;
    }), /"assets\/z.png" is damaged: its checksum/],
    ['a last entry shorter than it records', async () => patched(await rawZip(GOOD), (view, bytes) => {
      const at = directoryRecord(bytes, 'assets/z.png');
      view.setUint32(at + 24, view.getUint32(at + 24, true) + 1, true);
    }), /damaged/],
    ['an entry longer than it records', async () => patched(await rawZip(GOOD), (view, bytes) => {
      const at = directoryRecord(bytes, 'assets/z.png');
      view.setUint32(at + 24, 2, true);
    }), /more than its recorded size/],
    ['entries that claim more than the cap', async () => patched(await rawZip(GOOD), (view, bytes) => {
      for (const name of ['assets/a.png', 'assets/z.png']) view.setUint32(directoryRecord(bytes, name) + 24, 0xfffffff0, true);
    }), /more than 2 GiB; it is refused \(it may be a zip bomb\)/],
    // JSZip keeps one of two entries of a name without a word: only the names as stored show it.
    ['one name stored twice', async () => patched(await rawZip([...GOOD, ['assets/b.png', 'second']]), (_view, bytes) => {
      const text = new TextDecoder('latin1').decode(bytes);
      for (let at = text.indexOf('assets/b.png'); at !== -1; at = text.indexOf('assets/b.png', at + 1)) bytes[at + 7] = 'a'.charCodeAt(0);
    }), /The archive holds "assets\/a.png" twice/],
    ['a file that is also a folder', () => rawZip([...GOOD, ['assets/a.png/b.png', 'x']]), /both as a file and as a folder/],
    ['a file beside a folder entry of its name', () => rawZip([...GOOD, ['assets/z.png/', undefined]]), /both as a file and as a folder/],
    ['".." in a file entry', () => rawZip([...GOOD, ['assets/../../x.png', 'x']]), /Refused zip entry "assets\/..\/..\/x.png"/],
    ['".." in a folder entry', () => rawZip([...GOOD, ['assets/../../', undefined]]), /Refused zip entry "assets\/..\/..\/"/],
    ['a backslash in a folder entry', () => rawZip([...GOOD, ['assets\\x/', undefined]]), /backslash/],
    // The system would refuse these half-way through the writes.
    ['a name of 300 bytes', () => rawZip([...GOOD, [`assets/${'n'.repeat(300)}.png`, 'x']]), /longer than 255 bytes/],
    ['a path of 5 kB', () => rawZip([...GOOD, [`${Array.from({ length: 50 }, () => 'd'.repeat(100)).join('/')}/x.png`, 'x']]), /path is longer than 1024 bytes/],
  ];

  it.each(cases)('%s', async (_what, make, message) => {
    const bytes = await make();
    const written: string[] = [];
    await expect(openArchive(bytes)).rejects.toThrow(message);
    await expect(openArchive(bytes).then((archive) => unpackProjectArchive({
      writeBytes: async (path) => { written.push(path.join('/')); },
      readText: async () => null,
      writeText: async (path) => { written.push(path.join('/')); },
    }, archive, 'New'))).rejects.toThrow();
    const pack = await importPackInto({
      folderHasEntries: async () => false,
      createFolder: async (path) => { written.push(path.join('/')); },
      writeBytes: async (path) => { written.push(path.join('/')); },
    }, Object.assign(new Blob([bytes as Uint8Array<ArrayBuffer>]), { name: 'p.kv-pack' }));
    expect(pack).toMatchObject({ ok: false, error: expect.stringMatching(message) });
    expect(written).toEqual([]);
  });

  it('names the first damaged entry in the zip\'s order, however soon a later one is found damaged', async () => {
    // The long entry's damage is found only at its end, well after the short one's.
    const files: [string, string?][] = [['project.json', '{}'], ['assets/long.txt', `${'x'.repeat(400_000)}end`], ['assets/short.txt', 'tiny body']];
    const bytes = patched(await rawZip(files), (_view, raw) => {
      const text = new TextDecoder('latin1').decode(raw);
      raw[text.lastIndexOf('end')] ^= 1;
      raw[text.lastIndexOf('tiny body')] ^= 1;
    });
    await expect(openArchive(bytes)).rejects.toThrow(/"assets\/long.txt" is damaged/);
  });

  it('opens the same archive untouched, folder entries and all', async () => {
    const archive = await openArchive(await rawZip(GOOD));
    expect(archive.entries.map((entry) => entry.path.join('/'))).toEqual(['project.json', 'assets/a.png', 'assets/z.png']);
    expect(MAX_UNPACKED_BYTES).toBe(2 * 1024 ** 3);
  });

  it('reports the first damaged entry in the zip\'s order, whichever is checked first', async () => {
    const entries: [string, string?][] = [['project.json', '{}'], ...Array.from({ length: 20 }, (_, i): [string, string] => [`assets/f${i}.png`, `file ${i}`])];
    const bytes = patched(await rawZip(entries), (view, raw) => {
      for (const name of ['assets/f15.png', 'assets/f3.png']) view.setUint32(directoryRecord(raw, name) + 16, 0, true);
    });
    await expect(openArchive(bytes)).rejects.toThrow(/"assets\/f3.png" is damaged: its checksum/);
  });

  it('refuses a deflated entry whose compressed bytes are broken', async () => {
    const zip = new JSZip();
    zip.file('assets/a.txt', 'some text that deflates '.repeat(50), { createFolders: false });
    const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
    // The first block's header, right after the local header, its name and extra field: a reserved block type.
    const view = new DataView(bytes.buffer, bytes.byteOffset);
    bytes[30 + view.getUint16(26, true) + view.getUint16(28, true)] |= 0b110;
    await expect(openArchive(bytes)).rejects.toThrow(/"assets\/a.txt" is damaged/);
  });

  it('hands out the checked contents themselves when asked to keep them', async () => {
    const large = new Uint8Array(1536 * 1024 + 7).map((_, i) => (i * 7919) % 251);
    const zip = new JSZip();
    zip.file('a.bin', large);
    zip.file('b.txt', 'stored');
    zip.file('empty', '');
    const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE' });
    for (const keepContents of [true, false]) {
      const archive = await openArchive(bytes, { keepContents });
      const read = await Promise.all(archive.entries.map((entry) => entry.read()));
      expect(read[0].length === large.length && read[0].every((byte, i) => byte === large[i])).toBe(true);
      expect(new TextDecoder().decode(read[1])).toBe('stored');
      expect(read[2]).toHaveLength(0);
    }
  });

  it('reads every entry of a zip of more than 65,535 whose count kept only its low bits', async () => {
    const names = ['project.json', ...Array.from({ length: 65_536 }, (_, i) => `assets/${i}.txt`)];
    const archive = await openArchive(zipOfEmptyFiles(names));
    expect(archive.entries.map((entry) => entry.path.join('/'))).toEqual(names);
    // Records that the count does not account for are left out, as they always were.
    const counted = await openArchive(zipOfEmptyFiles(['project.json', 'assets/a.txt', 'assets/b.txt'], 2));
    expect(counted.entries.map((entry) => entry.path.join('/'))).toEqual(['project.json', 'assets/a.txt']);
  });

  it('tells a refused archive from one that is no zip', async () => {
    await expect(openArchive(await rawZip([...GOOD, ['assets/a.png/b', 'x']]))).rejects.toBeInstanceOf(ArchiveRefusedError);
  });
});


/** Bytes that do not compress: what most image, sound and video files look like to deflate. */
function noise(length: number, seed = 1): Uint8Array {
  const bytes = new Uint8Array(length);
  let state = seed;
  for (let i = 0; i < length; i++) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

async function deflatedZip(files: Record<string, Uint8Array>): Promise<Uint8Array> {
  const zip = new JSZip();
  for (const [name, bytes] of Object.entries(files)) zip.file(name, bytes, { createFolders: false });
  return zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE', compressionOptions: { level: 9 } });
}

describe('limits of an author\'s assets', () => {
  // Every byte limit scaled by one factor, the ratio kept: the checks of a full-size archive
  // on a bomb of a few hundred KiB.
  const scale = 1 / 4096;
  const limits: ArchiveLimits = {
    totalBytes: ARCHIVE_LIMITS.totalBytes * scale,
    entryBytes: ARCHIVE_LIMITS.entryBytes * scale,
    ratio: ARCHIVE_LIMITS.ratio,
    ratioFromBytes: ARCHIVE_LIMITS.ratioFromBytes * scale,
  };
  const KiB = 1024;

  const cases: Array<[string, Record<string, Uint8Array>, RegExp | null]> = [
    ['a bomb of zeros, far more compressed than any asset', { 'project.json': new Uint8Array(2), 'assets/bomb.bin': new Uint8Array(400 * KiB) },
      /"assets\/bomb.bin" would unpack to 400 KiB, \d{3,} times its stored size; an asset may be at most 256 KiB and, above 256 bytes, at most 500 times its stored size/],
    // Within the size limit: only the ratio tells this one from an asset.
    ['a bomb of zeros within the size of an asset', { 'project.json': new Uint8Array(2), 'assets/bomb.bin': new Uint8Array(200 * KiB) },
      /"assets\/bomb.bin" would unpack to 200 KiB, \d{3,} times its stored size/],
    ['one entry larger than an asset can be', { 'assets/video.webm': noise(300 * KiB) }, /"assets\/video.webm" would unpack to 300 KiB, 1 times its stored size; an asset may be at most 256 KiB/],
    ['entries that together pass the cap', { 'assets/a.png': noise(200 * KiB, 1), 'assets/b.png': noise(200 * KiB, 2), 'assets/c.png': noise(200 * KiB, 3) },
      /would unpack to more than 512 KiB; it is refused/],
    ['small runs of zeros below the ratio\'s floor, and an asset at its size limit', { 'assets/zeros.txt': new Uint8Array(256), 'assets/a.png': noise(256 * KiB) }, null],
  ];
  it.each(cases)('%s', async (_what, files, refusal) => {
    const opening = openArchive(await deflatedZip(files), { limits });
    if (refusal === null) {
      const archive = await opening;
      expect(archive.entries.map((entry) => entry.path.join('/'))).toEqual(Object.keys(files));
      return;
    }
    await expect(opening).rejects.toThrow(refusal);
    await expect(opening).rejects.toBeInstanceOf(ArchiveRefusedError);
  });
});

describe('reading an archive from a file', () => {
  /** A file picked from the disk, as one that counts the bytes of every slice read and refuses to be read whole. */
  class CountingBlob extends Blob {
    reads: number[] = [];
    override slice(start?: number, end?: number, type?: string): Blob {
      const part = super.slice(start, end, type);
      this.reads.push(part.size);
      return part;
    }
    override arrayBuffer(): Promise<ArrayBuffer> {
      return Promise.reject(new Error('the whole archive was read'));
    }
  }
  const MiB = 1024 * 1024;

  it('reads the directory and one slice at a time, never the whole archive', async () => {
    const large = noise(3 * MiB, 5);
    const zip = new JSZip();
    zip.file('project.json', '{}', { createFolders: false });
    zip.file('assets/a.bin', large, { createFolders: false });
    zip.file('assets/b.txt', 'words '.repeat(100_000), { createFolders: false, compression: 'DEFLATE' });
    const blob = new CountingBlob([await zip.generateAsync({ type: 'uint8array', compression: 'STORE' }) as Uint8Array<ArrayBuffer>]);
    const archive = await openArchive(blob);
    const read = await archive.entries[1].read();
    expect(read.length === large.length && read.every((byte, i) => byte === large[i])).toBe(true);
    expect(new TextDecoder().decode(await archive.entries[2].read())).toBe('words '.repeat(100_000));
    expect(Math.max(...blob.reads)).toBeLessThanOrEqual(MiB);
  });

  it('reads tiny entries lying side by side a slice at a time, not each on its own', async () => {
    const zip = new JSZip();
    const texts = Array.from({ length: 2000 }, (_, i) => `entry ${i}`);
    texts.forEach((text, i) => zip.file(`assets/f${i % 20}/file-${i}.txt`, text, { createFolders: false }));
    const blob = new CountingBlob([await zip.generateAsync({ type: 'uint8array', compression: 'STORE' }) as Uint8Array<ArrayBuffer>]);
    const archive = await openArchive(blob);
    const read: string[] = [];
    for (const entry of archive.entries) read.push(new TextDecoder().decode(await entry.read()));
    expect(read).toEqual(texts);
    // The 2,000 entries take about 260 KiB: the directory's end and the directory, then a few
    // slices for the checks and the unpack, where a read of each entry's header and contents
    // in each would be 8,000.
    expect(blob.reads.length).toBeLessThanOrEqual(8);
    expect(Math.max(...blob.reads)).toBeLessThanOrEqual(MiB);
  });

  /** Bytes held in array buffers once everything no longer reachable is collected. */
  function heldBytes(): number {
    setFlagsFromString('--expose-gc');
    (runInNewContext('gc') as () => void)();
    return process.memoryUsage().arrayBuffers;
  }

  it('holds no entry\'s contents once checked, and only the one being written while unpacking', async () => {
    const entryBytes = 2 * MiB;
    const files = Array.from({ length: 12 }, (_, i) => noise(entryBytes, i + 1));
    const zip = new JSZip();
    zip.file('project.json', '{}', { createFolders: false });
    files.forEach((bytes, i) => zip.file(`assets/clip-${i}.webm`, bytes, { createFolders: false }));
    const zipped = await zip.generateAsync({ type: 'uint8array', compression: 'STORE' });
    // Bytes in memory, whose slices are views of them: all the reader holds is its own.
    const before = heldBytes();
    const archive = await openArchive(zipped);
    const held = [heldBytes() - before];
    const written: boolean[] = [];
    await unpackProjectArchive({
      writeBytes: async (path, bytes) => {
        const index = Number(/clip-(\d+)/.exec(path.join('/'))?.[1] ?? -1);
        if (index >= 0) written.push(Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length).equals(files[index]));
        held.push(heldBytes() - before - bytes.byteLength);
      },
      readText: async () => null,
      writeText: async () => undefined,
    }, archive, 'New');
    expect(written).toEqual(files.map(() => true));
    expect(held[0]).toBeLessThan(entryBytes);
    // The twelve entries are 24 MiB together. Beside the one being written, an unpack holds
    // less than two more: the one just written may not have been let go yet.
    expect(Math.max(...held)).toBeLessThan(3 * entryBytes);
  });

  it('writes small files side by side and a large one alone, and stops at a failed write', async () => {
    const large = noise(2 * MiB, 9);
    const zip = new JSZip();
    zip.file('project.json', '{}', { createFolders: false });
    for (let i = 0; i < 20; i += 1) zip.file(`assets/small-${i}.txt`, `small ${i}`, { createFolders: false });
    zip.file('assets/large.bin', large, { createFolders: false });
    for (let i = 20; i < 30; i += 1) zip.file(`assets/small-${i}.txt`, `small ${i}`, { createFolders: false });
    const archive = await openArchive(await zip.generateAsync({ type: 'uint8array', compression: 'STORE' }));
    const unpack = (fail: string | null) => {
      const written = new Map<string, Uint8Array>();
      const together: number[] = [];
      let underWay = 0;
      let largeUnderWay = false;
      let largeShared = false;
      const done = unpackProjectArchive({
        writeBytes: async (path, bytes) => {
          const name = path.join('/');
          underWay += 1;
          together.push(underWay);
          const isLarge = name === 'assets/large.bin';
          if (largeUnderWay || (isLarge && underWay > 1)) largeShared = true;
          if (isLarge) largeUnderWay = true;
          // Each write waits on the storage, as one to another process does.
          await new Promise((resolve) => { setImmediate(resolve); });
          underWay -= 1;
          if (isLarge) largeUnderWay = false;
          if (name === fail) throw new Error(`no room for ${name}`);
          written.set(name, bytes);
        },
        readText: async () => null,
        writeText: async () => undefined,
      }, archive, 'New');
      return { done, written, together, largeShared: () => largeShared };
    };
    const whole = unpack(null);
    await whole.done;
    expect([...whole.written.keys()]).toEqual(archive.entries.map((entry) => entry.path.join('/')));
    expect(new TextDecoder().decode(whole.written.get('assets/small-29.txt'))).toBe('small 29');
    expect(Buffer.from(whole.written.get('assets/large.bin') ?? []).equals(large)).toBe(true);
    expect(Math.max(...whole.together)).toBeGreaterThan(1);
    expect(Math.max(...whole.together)).toBeLessThanOrEqual(8);
    expect(whole.largeShared()).toBe(false);
    const failing = unpack('assets/small-2.txt');
    await expect(failing.done).rejects.toThrow('no room for assets/small-2.txt');
    expect(failing.written.has('assets/small-29.txt')).toBe(false);
  });

  it.each([
    ['bytes put in front of the zip', async (bytes: Uint8Array) => new Uint8Array([...new TextEncoder().encode('#!/bin/sh\nexit 0\n'), ...bytes]), null],
    ['an entry marked encrypted', async (bytes: Uint8Array) => patched(bytes, (view, raw) => {
      const at = directoryRecord(raw, 'assets/a.png');
      view.setUint16(at + 8, view.getUint16(at + 8, true) | 1, true);
    }), /"assets\/a.png" is encrypted/],
    ['an entry whose local header is gone', async (bytes: Uint8Array) => patched(bytes, (view, raw) => {
      const at = directoryRecord(raw, 'assets/z.png');
      view.setUint32(at + 42, view.getUint32(at + 42, true) + 3, true);
    }), /"assets\/z.png" is damaged: its local header is missing/],
    ['an entry that runs past the end of the zip', async (bytes: Uint8Array) => patched(bytes, (view, raw) => {
      const at = directoryRecord(raw, 'assets/z.png');
      view.setUint32(at + 20, 1_000_000, true);
    }), /"assets\/z.png" is damaged: it is cut short/],
  ] as const)('%s', async (_what, change, refusal) => {
    const bytes = await change(await rawZip(GOOD));
    for (const input of [bytes, new Blob([bytes as Uint8Array<ArrayBuffer>])]) {
      const opening = openArchive(input);
      if (refusal === null) {
        const archive = await opening;
        expect(await Promise.all(archive.entries.map(async (entry) => new TextDecoder().decode(await entry.read())))).toEqual(['{}', 'first', 'last entry']);
      } else {
        await expect(opening).rejects.toThrow(refusal);
      }
    }
  });
});
