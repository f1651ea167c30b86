import { describe, expect, it } from 'vitest';
import { crc32, CRC32_START, finishCrc32, updateCrc32 } from './crc32';

/** The checksum a byte at a time, as the zip format defines it. */
function plainCrc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

describe('crc32', () => {
  it('gives the zip checksum for every length and byte value', () => {
    expect(crc32(new TextEncoder().encode('123456789'))).toBe(0xcbf43926);
    expect(crc32(new Uint8Array(0))).toBe(0);
    const bytes = Uint8Array.from({ length: 4099 }, (_, i) => (i * 151 + (i >> 3)) & 0xff);
    for (const length of [1, 7, 8, 9, 15, 16, 17, 255, 256, 4099]) {
      expect(crc32(bytes.subarray(0, length))).toBe(plainCrc32(bytes.subarray(0, length)));
    }
    expect(crc32(new Uint8Array(64).fill(0xff))).toBe(plainCrc32(new Uint8Array(64).fill(0xff)));
  });

  it('gives the same checksum taken piece by piece, whatever the cuts', () => {
    const bytes = Uint8Array.from({ length: 1000 }, (_, i) => (i * 37) & 0xff);
    for (const cuts of [[0, 1000], [3, 500, 997], [1, 2, 3, 4, 5, 9, 17, 999]]) {
      let state = CRC32_START;
      let from = 0;
      for (const to of [...cuts, 1000]) {
        state = updateCrc32(state, bytes.subarray(from, to));
        from = to;
      }
      expect(finishCrc32(state)).toBe(plainCrc32(bytes));
    }
  });
});
