// The font viewer's sample settings and the check for a face the page has already loaded.

export const DEFAULT_SAMPLE = 'The quick brown fox jumps over the lazy dog';
export const SAMPLE_SIZE = { initial: 48, min: 12, max: 200, step: 4 } as const;
export const WATERFALL_SIZES = [12, 16, 20, 24, 32, 40, 56, 72, 96] as const;
export const CHARACTER_LINES = [
  ' ABCDEFGHIJKLMNOPQRSTUVWXYZ ',
  ' abcdefghijklmnopqrstuvwxyz ',
  ' 0123456789 .,:;!?@#$%&*()[]{} ',
] as const;

/** The sample size one step up or down, kept within its limits. */
export function stepSampleSize(size: number, direction: 1 | -1): number {
  return Math.min(SAMPLE_SIZE.max, Math.max(SAMPLE_SIZE.min, size + direction * SAMPLE_SIZE.step));
}

/** A face's family as the font set reports it, without the quotes some engines add. */
export function bareFamily(family: string): string {
  return family.trim().replace(/^(["'])(.*)\1$/, '$2');
}

export function hasLoadedFace(faces: Iterable<Pick<FontFace, 'family' | 'status'>>, family: string): boolean {
  for (const face of faces) {
    if (face.status === 'loaded' && bareFamily(face.family) === family) return true;
  }
  return false;
}
