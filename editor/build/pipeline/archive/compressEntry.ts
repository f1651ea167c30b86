import { crc32 } from '../../../crc32';

/** One file's bytes as the archive stores them. */
export interface CompressedEntry {
  /** DEFLATE level 6, or the bytes as they are for an empty file. */
  data: Uint8Array;
  crc32: number;
  size: number;
  deflated: boolean;
}

// pako loads with the first file a build compresses, not with the project's frame.
let pako: Promise<typeof import('pako')> | null = null;

/**
 * Compresses one file. A deflate stream does not depend on how its input was split, so
 * compressing each file whole, anywhere, gives the bytes a streaming compressor gives.
 */
export async function compressEntry(bytes: Uint8Array): Promise<CompressedEntry> {
  if (bytes.length === 0) return { data: bytes, crc32: 0, size: 0, deflated: false };
  const { deflateRaw } = await (pako ??= import('pako'));
  return { data: deflateRaw(bytes, { level: 6 }), crc32: crc32(bytes), size: bytes.length, deflated: true };
}
