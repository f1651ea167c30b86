import { describe, expect, it } from 'vitest';
import { bytesText, kilobytesOrMegabytes } from './sizeText';

describe('size texts', () => {
  it.each([
    [524288, '512.0 KB'], [3145728, '3.00 MB'], [3000000, '2.86 MB'], [0, '0.0 KB'], [1048575, '1024.0 KB'], [1048576, '1.00 MB'],
  ])('%i bytes read %s', (bytes, text) => {
    expect(kilobytesOrMegabytes(bytes)).toBe(text);
  });

  it.each([[0, '0 B'], [1023, '1023 B'], [1024, '1.0 KB'], [1536, '1.5 KB'], [5 * 1048576, '5.00 MB']])('%i bytes with bytes read %s', (bytes, text) => {
    expect(bytesText(bytes)).toBe(text);
  });
});
