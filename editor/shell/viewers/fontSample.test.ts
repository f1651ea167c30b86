import { describe, expect, it } from 'vitest';
import { bareFamily, hasLoadedFace, stepSampleSize } from './fontSample';

describe('font viewer sample', () => {
  it('steps the sample size by 4 within 12..200', () => {
    expect([stepSampleSize(48, 1), stepSampleSize(48, -1), stepSampleSize(12, -1), stepSampleSize(14, -1), stepSampleSize(200, 1), stepSampleSize(198, 1)])
      .toEqual([52, 44, 12, 12, 200, 200]);
  });

  it('finds a loaded face of the family, quoted or not', () => {
    const faces = [{ family: '"Open Sans"', status: 'loaded' as const }, { family: 'Lora', status: 'loading' as const }];
    expect(bareFamily("'Lora'")).toBe('Lora');
    expect(hasLoadedFace(faces, 'Open Sans')).toBe(true);
    expect(hasLoadedFace(faces, 'Lora')).toBe(false);
    expect(hasLoadedFace(faces, 'Inter')).toBe(false);
  });
});
