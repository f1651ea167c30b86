import { describe, expect, it } from 'vitest';
import { toDocumentJson } from '../../project/documentJson';
import { addTag, setPropertyType, setPropertyValue } from './characterEdits';
import { characterDocument, filterKey, loadCharacterText, registryPropsDiffer, type Character } from './characterModel';

function loaded(text: string | null, fileName = 'hero_girl.kvch') {
  const result = loadCharacterText(text, fileName);
  if (!result.ok) throw new Error(result.error);
  return result;
}

const written = (text: string) => {
  const { character, extras } = loaded(text);
  return toDocumentJson(characterDocument(character, extras));
};

describe('reading and writing a character file', () => {
  it('writes an older file in the current form, keys in order', () => {
    const older = JSON.stringify({
      tags: ['brave', 7, null, 'tall'],
      emotes: { happy: 'assets/images/happy.png', sad: { image: 'assets/images/sad.png', properties: { tear: 2 } }, blank: 5 },
      idleImage: 'assets/images/idle.png',
      properties: { age: 31, faction: 'north', rich: true, pet: { type: 'file', value: 'assets/images/cat.png' }, hp: { type: 'number', value: 'x' } },
      name: 'Old Tom',
      mood: { kept: true },
    });
    expect(written(older)).toBe(toDocumentJson({
      key: '',
      name: 'Old Tom',
      description: '',
      image: 'assets/images/idle.png',
      tags: ['brave', 'tall'],
      variants: {
        happy: { image: 'assets/images/happy.png', properties: {} },
        sad: { image: 'assets/images/sad.png', properties: { tear: { type: 'number', value: 2 } } },
        blank: { properties: {} },
      },
      properties: {
        age: { type: 'number', value: 31 },
        faction: { type: 'string', value: 'north' },
        rich: { type: 'string', value: 'true' },
        pet: { type: 'file', value: 'assets/images/cat.png' },
        hp: { type: 'number', value: '' },
      },
      mood: { kept: true },
    }));
  });

  it('reads the new-file default with its empty "emotes" as no variants', () => {
    const text = '{"key": "character", "name": "Character", "description": "", "tags": [], "emotes": {}, "properties": {}}';
    expect(written(text)).toBe(toDocumentJson({ key: 'character', name: 'Character', description: '', tags: [], variants: {}, properties: {} }));
  });

  it.each([null, '', '  \n', 'null'])('a file holding nothing (%j) is a character named after the file', (text) => {
    expect(loaded(text).character).toEqual({
      key: 'hero_girl', name: 'Hero Girl', description: '', image: '', idleSubScene: '', tags: [], variants: {}, properties: {},
    });
  });

  it.each(['{"key": "tom", "name": ', 'hello', '[1, 2]', '"tom"'])('text that holds no character (%j) is an error, never a blank character', (text) => {
    expect(loadCharacterText(text, 'tom.kvch').ok).toBe(false);
  });
});

describe('editing a character', () => {
  it.each([
    ['Old Tom!', 'old_tom'],
    ['  Hero  Girl ', '_hero_girl_'],
    ['ÉLAN-2.0', 'lan-20'],
    ['abcdefghijklmnopqrstuvwxyz', 'abcdefghijklmnopqrst'],
  ])('the key field turns %j into %j', (typed, key) => {
    expect(filterKey(typed)).toBe(key);
  });

  it('switching a property\'s type empties it; a number keeps numbers only', () => {
    const properties: Character['properties'] = { hp: { type: 'number', value: 12 } };
    setPropertyValue(properties, 'hp', '');
    expect(properties.hp.value).toBe('');
    setPropertyValue(properties, 'hp', '4.5');
    setPropertyType(properties, 'hp', 'number');
    expect(properties.hp).toEqual({ type: 'number', value: 4.5 });
    setPropertyType(properties, 'hp', 'string');
    expect(properties.hp).toEqual({ type: 'string', value: '' });
  });

  it('tags are lower case with "_" for blanks, at most 30 characters, each once', () => {
    const tags: string[] = [];
    for (const typed of ['  Main  Cast ', 'main cast', '', 'x'.repeat(40)]) addTag(tags, typed);
    expect(tags).toEqual(['main_cast', 'x'.repeat(30)]);
  });

  it.each([
    [{ key: 'tom', variants: ['happy'] }, false],
    [{ key: 'tom', variants: ['happy'], other: 1 }, false],
    [{ key: 'tom', variants: [] }, true],
    [{ key: 'tomas', variants: ['happy'] }, true],
    [{}, true],
  ])('the registry props %j need an update: %s', (props, differ) => {
    const { character } = loaded('{"key": "tom", "variants": {"happy": {}}}');
    expect(registryPropsDiffer(props, character)).toBe(differ);
  });
});
