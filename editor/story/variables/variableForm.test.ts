import { describe, expect, it } from 'vitest';
import { checkVariableForm, convertFormValue, formOfVariable, previewOfValue, typeOfValue } from './variableForm';

describe('variable values', () => {
  it.each([
    ['x'.repeat(60), `"${'x'.repeat(50)}..."`],
    ['x'.repeat(50), `"${'x'.repeat(50)}"`],
    [['a'], '[1 item]'],
    [[], '[0 items]'],
    [{ a: 1, b: 2 }, '{2 keys}'],
    [{ a: 1 }, '{1 key}'],
    [false, 'false'],
    [3.5, '3.5'],
    [null, 'null'],
  ])('%j previews as %s', (value, preview) => {
    expect(previewOfValue(value)).toBe(preview);
  });

  it.each([[[1], 'array'], [null, 'null'], [{}, 'object'], ['', 'string'], [0, 'number'], [true, 'boolean']])('%j is of type %s', (value, type) => {
    expect(typeOfValue(value)).toBe(type);
  });

  it.each([
    ['number', '', 0],
    ['number', ' 12 ', 12],
    ['number', 7, 7],
    ['boolean', '', false],
    ['boolean', true, true],
    ['array', 'not a list', []],
    ['array', ['a', ''], ['a', '']],
    ['object', '{"a":[1]}', { a: [1] }],
    ['string', 'hi', 'hi'],
  ])('%s from %j stores %j', (type, value, stored) => {
    expect(convertFormValue(type, value)).toEqual({ ok: true, value: stored });
  });

  it('refuses in the order the author hears of it', () => {
    const existing = { score: 1 };
    expect(checkVariableForm({ key: ' ', type: 'number', value: 'x' }, true, existing)).toEqual({ ok: false, message: 'Please enter a variable name' });
    expect(checkVariableForm({ key: 'score', type: 'number', value: 'x' }, true, existing)).toEqual({ ok: false, message: 'Please enter a valid number' });
    expect(checkVariableForm({ key: 'o', type: 'object', value: '{bad' }, true, existing)).toEqual({ ok: false, message: 'Invalid value format. Please check your input.' });
    expect(checkVariableForm({ key: 'score', type: 'number', value: '2' }, true, existing)).toEqual({ ok: false, message: 'A variable with this name already exists' });
    expect(checkVariableForm({ key: 'score', type: 'number', value: '2' }, false, existing)).toEqual({ ok: true, value: 2 });
  });

  it('fills the form with an object as indented JSON and a list as a copy', () => {
    const items = ['a'];
    const list = formOfVariable('l', items);
    expect(list).toEqual({ key: 'l', type: 'array', value: ['a'] });
    expect(list.value).not.toBe(items);
    expect(formOfVariable('o', { a: 1 }).value).toBe('{\n  "a": 1\n}');
  });
});
