// Turns what a caller hands to writeFile into bytes or text, one rule for every backend.
import { toDocumentJson } from '../documentJson';
import type { WriteData } from './storageBackend';

/** Text stays text; bytes stay bytes; any other value becomes document JSON. */
export async function writeDataContent(data: WriteData): Promise<string | Uint8Array> {
  if (typeof data === 'string') return data;
  if (data instanceof Uint8Array) return data;
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  if (typeof Blob !== 'undefined' && data instanceof Blob) return new Uint8Array(await data.arrayBuffer());
  return toDocumentJson(data);
}

export function contentBytes(content: string | Uint8Array): Uint8Array {
  return typeof content === 'string' ? new TextEncoder().encode(content) : content;
}
