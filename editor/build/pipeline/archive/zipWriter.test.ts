import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import { compressEntry } from './compressEntry';
import { ZipWriter } from './zipWriter';

const date = new Date('2026-12-15T09:05:31Z');

// Text that compresses, bytes that do not, and sizes around the compressor's chunking.
function sampleFiles(): Array<[string, string | Uint8Array | null, number]> {
  const noise = new Uint8Array(200_000);
  for (let i = 0; i < noise.length; i++) noise[i] = (i * 2654435761) >>> 24;
  const text = Array.from({ length: 5000 }, (_, i) => `line ${i}: ${'abc'.repeat(i % 7)} — ünïcödé`).join('\n');
  return [
    ['game/', null, 0o40755],
    ['game/assets/', null, 0o40755],
    ['game/assets/scenes/', null, 0o40755],
    ['game/assets/scenes/intro.js', text, 0o100644],
    ['game/assets/Bild-Größe.png', noise, 0o100644],
    ['game/empty.txt', '', 0o100644],
    ['game/assets/scenes/intro.js', `${text}\nreplaced`, 0o100644],
    ['KorvelPlayer', noise.subarray(0, 65537), 0o100755],
  ];
}

describe('zip writer', () => {
  it('writes the bytes JSZip writes for the same entries', async () => {
    const zip = new JSZip();
    const ours = new ZipWriter(date);
    const encoder = new TextEncoder();
    for (const [path, data, mode] of sampleFiles()) {
      if (data === null) {
        zip.file(path, null, { dir: true, unixPermissions: mode, createFolders: false, date });
        ours.addFolder(path, mode);
      } else {
        zip.file(path, data, { unixPermissions: mode, createFolders: false, date });
        const bytes = typeof data === 'string' ? encoder.encode(data) : data;
        ours.addFile(path, Promise.resolve(compressEntry(bytes)), mode);
      }
    }
    const expected = await zip.generateAsync({ type: 'uint8array', compression: 'DEFLATE', compressionOptions: { level: 6 }, platform: 'UNIX' });
    const percents: number[] = [];
    const written = new Uint8Array(await (await ours.generate((p) => percents.push(p))).arrayBuffer());
    expect(written.length).toBe(expected.length);
    expect(Buffer.from(written).equals(Buffer.from(expected))).toBe(true);
    expect(percents[percents.length - 1]).toBe(100);

    const back = await JSZip.loadAsync(written);
    expect(await back.file('game/assets/scenes/intro.js')!.async('string')).toMatch(/\nreplaced$/);
    expect(back.file('KorvelPlayer')!.unixPermissions).toBe(0o100755);
  });

  it('fails to write when an entry\'s compression failed', async () => {
    const ours = new ZipWriter(date);
    ours.addFile('a.txt', Promise.reject(new Error('worker gone')), 0o100644);
    await expect(ours.generate()).rejects.toThrow('worker gone');
  });
});
