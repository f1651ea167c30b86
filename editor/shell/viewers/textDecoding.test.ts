import { describe, expect, it } from 'vitest';
import { decodeFileText, utf8Length } from './textDecoding';

const bytes = (...values: number[]) => new Uint8Array(values);

describe('text file decoding', () => {
  it('edits valid UTF-8, a byte-order mark kept so a save writes it back', () => {
    expect(decodeFileText(new TextEncoder().encode('café ✓\n'))).toEqual({ editable: true, text: 'café ✓\n' });
    const withMark = decodeFileText(bytes(0xef, 0xbb, 0xbf, 0x41));
    expect(withMark).toEqual({ editable: true, text: '\ufeffA' });
    expect(utf8Length(withMark.text)).toBe(4);
  });

  it.each([
    ['Latin-1 text', bytes(0x63, 0x61, 0x66, 0xe9), 'notUtf8'],
    ['a cut-off sequence', bytes(0x41, 0xe2, 0x9c), 'notUtf8'],
    ['a PNG header', bytes(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a), 'notUtf8'],
    ['NUL bytes', bytes(0x41, 0x00, 0x42), 'nulBytes'],
  ])('keeps %s read-only', (_name, input, reason) => {
    const decoded = decodeFileText(input);
    expect(decoded.editable).toBe(false);
    expect(decoded).toMatchObject({ reason });
  });

  it('counts UTF-8 bytes', () => {
    expect([utf8Length(''), utf8Length('abc'), utf8Length('é'), utf8Length('日本')]).toEqual([0, 3, 2, 6]);
  });
});
