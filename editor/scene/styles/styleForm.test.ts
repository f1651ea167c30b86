import { describe, expect, it } from 'vitest';
import type { TextStyle } from '../../project/projectRecords';
import { sanitizeKey } from '../../story/model/keyText';
import {
  advancedCount, colourOf, withAnimationPreset, duplicateKey, emptyDraft, previewProperties, previewStylesheet, renameKeyError, saveKeyError, styleRecordOf, withColour,
} from './styleForm';

const styles: TextStyle[] = [{ key: 'base', css: ['color: #fff'] }, { key: 'intro', css: [] }];

describe('style keys', () => {
  it.each([
    ['', true, 'Please fill in the style key'],
    ['   ', true, 'Please fill in the style key'],
    ['9lives', true, 'Must start with a letter and contain only letters, numbers, _ and -'],
    ['_x', true, 'Must start with a letter and contain only letters, numbers, _ and -'],
    ['Intro', true, 'A style with this key already exists'],
    ['intro', false, ''],
    ['warning_box', true, ''],
  ])('saving %j (adding: %s) gives %j', (key, adding, error) => {
    expect(saveKeyError(key, adding, styles)).toBe(error);
  });

  it.each([
    ['', 'Please enter a key'],
    ['1a', 'Must start with a letter and contain only letters, numbers, _ and -'],
    ['base', 'A style with this key already exists'],
    ['intro', ''],
    ['outro', ''],
  ])('renaming intro to %j gives %j', (answer, error) => {
    expect(renameKeyError(answer, 'intro', styles)).toBe(error);
  });

  it('filters typed text into a key', () => {
    expect(sanitizeKey('Warning Box!')).toBe('warning_box');
  });

  it.each([
    [['intro'], 'intro_copy'],
    [['intro', 'intro_copy'], 'intro_copy2'],
    [['intro', 'intro_copy', 'intro_copy2'], 'intro_copy3'],
  ])('duplicating intro among %j gives %s', (keys, key) => {
    expect(duplicateKey('intro', keys.map((k) => ({ key: k, css: [] })))).toBe(key);
  });
});

describe('the saved record', () => {
  it('drops empty parts, trims selectors and lower-cases the key', () => {
    const record = styleRecordOf({
      ...emptyDraft(), key: 'Title', font: ' Lato ', css: ['color: red'],
      groups: [{ selector: ' :hover ', css: ['color: blue'] }, { selector: '::before', css: [] }, { selector: ' ', css: ['x: y'] }],
      animations: [{ key: 'glow', animation: '' }, { key: '', animation: 'from {}' }],
    });
    expect(record).toEqual({ key: 'title', font: 'Lato', css: ['color: red'], groups: [{ selector: ':hover', css: ['color: blue'] }] });
    expect(advancedCount({ ...emptyDraft(), groups: [{ selector: ':hover', css: ['a: b'] }, { selector: '', css: ['a: b'] }], animations: [{ key: '', animation: '' }] })).toBe(2);
  });
});

describe('previews', () => {
  it('applies the base style, then the style, as inline properties', () => {
    expect(previewProperties({ key: 'x', font: 'Lato', css: ['font-weight: bold;', 'letter-spacing : 2px ', 'no colon', 'color: red'] }, styles[0])).toEqual({
      color: 'red', fontFamily: "'Lato', serif", fontWeight: 'bold', letterSpacing: '2px',
    });
  });

  it.each([
    [['font-size: 2em', 'color: rgb(0,0,0)', 'color: #111'], '#abcdef', ['font-size: 2em', 'color: #abcdef', 'color: #111'], ''],
    [['font-size: 2em'], '#abcdef', ['font-size: 2em', 'color: #abcdef'], ''],
    [['  color: #123456;', 'x: y'], '', ['x: y'], '#123456'],
  ])('sets the colour of %j to %j', (css, colour, result, shown) => {
    expect(withColour(css, colour)).toEqual(result);
    expect(colourOf(css)).toBe(shown);
  });

  it('keeps the live stylesheet on the preview target', () => {
    const sheet = previewStylesheet({
      font: "Evil'} body{x", css: ['color: red', 'x: y } body { display: none'],
      groups: [{ selector: ':hover, ::before', css: ['color: blue'] }, { selector: '{} html', css: ['display: none'] }],
      animations: [{ key: 'glow', animation: 'from { opacity: 0 } to { opacity: 1 }' }, { key: 'bad', animation: '} html { display: none' }],
    });
    expect(sheet.split('\n')).toEqual([
      ".revealer-preview-target { font-family: 'Evil bodyx', serif; color: red; }",
      '.revealer-preview-target:hover, .revealer-preview-target::before { color: blue; }',
      '@keyframes glow { from { opacity: 0 } to { opacity: 1 } }',
    ]);
  });
});

describe('animation presets', () => {
  it('adds the keyframes and the declaration once each', () => {
    const preset = { key: 'pulse', body: '0% { opacity: 1 } 100% { opacity: 0 }', css: 'animation: pulse 1s ease infinite' };
    const once = withAnimationPreset({ ...emptyDraft(), css: ['color: red'] }, preset);
    expect(withAnimationPreset(once, preset)).toEqual({ ...emptyDraft(), css: ['color: red', preset.css], animations: [{ key: 'pulse', animation: preset.body }] });
  });
});
