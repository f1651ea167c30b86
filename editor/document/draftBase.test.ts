import { describe, expect, it } from 'vitest';
import { draftBaseOf, draftRestoreChoice, type DraftBase, type DraftRestore } from './draftBase';
import type { DocumentReadOutcome } from './readDocumentText';

const saved = '{\n  "version": 1,\n  "name": "Menu"\n}';
// Same length as `saved`, other bytes: a size check alone would take it for the same file.
const resaved = saved.replace('Menu', 'Mend');

describe('restoring kept edits over the file on disk', () => {
  const cases: Array<[string, DraftBase | null, boolean, DocumentReadOutcome, DraftRestore]> = [
    ['same base, edited', draftBaseOf(saved), true, { text: saved }, 'keep'],
    ['same base, clean', draftBaseOf(saved), false, { text: saved }, 'keep'],
    ['newer file, edited', draftBaseOf(saved), true, { text: resaved }, 'ask'],
    ['newer file, clean', draftBaseOf(saved), false, { text: resaved }, 'reload'],
    ['missing file, edited', draftBaseOf(saved), true, { missing: true }, 'keep'],
    ['missing file, clean', draftBaseOf(saved), false, { missing: true }, 'reload'],
    ['file created since a draft of a new scene', draftBaseOf(null), true, { text: saved }, 'ask'],
    ['still no file for a new scene', draftBaseOf(null), true, { missing: true }, 'keep'],
    ['kept without a base, edited', null, true, { text: saved }, 'ask'],
    ['file unreadable now', draftBaseOf(saved), true, { error: 'denied' }, 'keep'],
  ];
  it.each(cases)('%s', (_name, base, dirty, disk, expected) => {
    expect(draftRestoreChoice(base, dirty, disk)).toBe(expected);
  });

  it('tells texts of one length apart', () => {
    expect(draftBaseOf(resaved)).not.toEqual(draftBaseOf(saved));
    expect(draftBaseOf(saved)).toEqual(draftBaseOf(`${saved}`));
  });
});
