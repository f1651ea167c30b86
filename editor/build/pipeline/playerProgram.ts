// Whether what the editor served for a player path is the program itself. A server
// that answers unknown paths with a page (the browser editor's does, for page
// navigations) must not have that page packed as a player.

export type PlayerSystem = 'mac' | 'windows';

const MACH_O_MAGICS = [
  [0xcf, 0xfa, 0xed, 0xfe], // 64-bit, little-endian
  [0xce, 0xfa, 0xed, 0xfe], // 32-bit, little-endian
  [0xfe, 0xed, 0xfa, 0xcf], // 64-bit, big-endian
  [0xfe, 0xed, 0xfa, 0xce], // 32-bit, big-endian
  [0xca, 0xfe, 0xba, 0xbe], // universal (several processors)
];

function startsWith(bytes: Uint8Array, magic: readonly number[]): boolean {
  return bytes.length >= magic.length && magic.every((value, i) => bytes[i] === value);
}

/** True when `bytes` (served with `contentType`) are an executable of the system. */
export function isPlayerProgram(bytes: Uint8Array, contentType: string, system: PlayerSystem): boolean {
  if (/^\s*text\//i.test(contentType)) return false;
  if (system === 'windows') return startsWith(bytes, [0x4d, 0x5a]); // "MZ"
  return MACH_O_MAGICS.some((magic) => startsWith(bytes, magic));
}
