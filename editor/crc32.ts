// CRC-32 as zip files carry it (polynomial 0xEDB88320), eight bytes a step: table k
// holds the CRC of a byte followed by k zero bytes, so eight lookups replace eight
// dependent steps of the byte-wise loop. Every byte of a build and of an archive that is
// opened goes through here.
const TABLES = (() => {
  const tables = new Int32Array(256 * 8);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    tables[n] = c;
  }
  for (let n = 0; n < 256; n++) {
    for (let k = 1; k < 8; k++) {
      const previous = tables[(k - 1) * 256 + n];
      tables[k * 256 + n] = tables[previous & 0xff] ^ (previous >>> 8);
    }
  }
  return tables;
})();

/** The running state before the first byte. */
export const CRC32_START = -1;

/** The running state after `bytes`, for a checksum taken piece by piece. */
export function updateCrc32(state: number, bytes: Uint8Array): number {
  const t = TABLES;
  let crc = state | 0;
  let i = 0;
  for (const end = bytes.length - 7; i < end; i += 8) {
    const low = crc ^ (bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24));
    crc = t[1792 + (low & 0xff)] ^ t[1536 + ((low >>> 8) & 0xff)] ^ t[1280 + ((low >>> 16) & 0xff)] ^ t[1024 + (low >>> 24)]
      ^ t[768 + bytes[i + 4]] ^ t[512 + bytes[i + 5]] ^ t[256 + bytes[i + 6]] ^ t[bytes[i + 7]];
  }
  for (; i < bytes.length; i++) crc = t[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return crc;
}

/** The checksum a running state stands for. */
export function finishCrc32(state: number): number {
  return (state ^ -1) >>> 0;
}

export function crc32(bytes: Uint8Array): number {
  return finishCrc32(updateCrc32(CRC32_START, bytes));
}
