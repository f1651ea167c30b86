import { deflateRaw } from 'pako';
import { crc32 } from '../../../crc32';

/** One file's bytes as the archive stores them. */
export interface CompressedEntry {
  /** DEFLATE level 6, or the bytes as they are for an empty file. */
  data: Uint8Array;
  crc32: number;
  size: number;
  deflated: boolean;
}

/**
 * Compresses one file. A deflate stream does not depend on how its input was split, so
 * compressing each file whole, anywhere, gives the bytes a streaming compressor gives.
 */
export function compressEntry(bytes: Uint8Array): CompressedEntry {
  if (bytes.length === 0) return { data: bytes, crc32: 0, size: 0, deflated: false };
  return { data: deflateRaw(bytes, { level: 6 }), crc32: crc32(bytes), size: bytes.length, deflated: true };
}
