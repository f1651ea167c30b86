import { describe, expect, it } from 'vitest';
import { initialSelection } from './dialogSelection';

describe('initial selection of a prompt', () => {
  it.each([
    ['intro.scene.kvsc', true, [0, 11]],
    ['README', true, [0, 6]],
    ['intro.scene.kvsc', false, [0, 16]],
  ] as const)('%s with file-name highlight %s', (text, highlight, expected) => {
    expect(initialSelection(text, highlight)).toEqual(expected);
  });
});
