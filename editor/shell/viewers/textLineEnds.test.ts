import { describe, expect, it } from 'vitest';
import { EditorState } from '@codemirror/state';
import { lineSeparatorOf } from './textLineEnds';

function roundTrip(text: string, insert = ''): string {
  const state = EditorState.create({ doc: text, extensions: [lineSeparatorOf(text)] });
  return state.update({ changes: { from: state.doc.length, insert } }).state.sliceDoc();
}

describe('text viewer line ends', () => {
  it.each([
    ['CRLF throughout', 'one\r\ntwo\r\n'],
    ['LF throughout', 'one\ntwo\n'],
    ['a single line', 'one'],
  ])('keeps %s as read', (_name, text) => {
    expect(roundTrip(text)).toBe(text);
    expect(roundTrip(text, 'x')).toBe(`${text}x`);
  });

  it('joins the lines of a file with mixed ends by LF, as an editor must choose one', () => {
    expect(roundTrip('one\r\ntwo\nthree')).toBe('one\ntwo\nthree');
  });
});
