// The character file (.kvch): how any version of it is read, and the form it is written
// in. The edited record always holds every field; an empty image or sub-scene path is
// "absent" and is left out of the written file.
import { isJsonObject } from '../../project/documentJson';
import { baseNameOf } from '../../project/fileTypes';
import { sanitizeKey } from '../model';

export type CharacterPropertyType = 'string' | 'number' | 'file';
export const CHARACTER_PROPERTY_TYPES: readonly CharacterPropertyType[] = ['string', 'number', 'file'];

export interface CharacterProperty {
  type: CharacterPropertyType;
  /** A text for "string", a project path for "file", a number (or "" while empty) for "number". */
  value: string | number;
}

export type CharacterProperties = Record<string, CharacterProperty>;

export interface CharacterVariant {
  /** Project path of the variant's image; "" when it has none. */
  image: string;
  properties: CharacterProperties;
}

export interface Character {
  key: string;
  name: string;
  description: string;
  /** Project path of the default (idle) image; "" when none. */
  image: string;
  /** Project path of the idle sub-scene; "" when none. */
  idleSubScene: string;
  tags: string[];
  variants: Record<string, CharacterVariant>;
  properties: CharacterProperties;
}

export const KEY_MAX_LENGTH = 20;
export const TAG_MAX_LENGTH = 30;

// Fields of older files that are read into the current ones and never written again.
const KNOWN_KEYS = new Set(['key', 'name', 'description', 'image', 'idleImage', 'idleSubScene', 'tags', 'variants', 'emotes', 'properties']);

const text = (value: unknown) => (typeof value === 'string' ? value : '');

/** A property as stored; a bare value is a "number" when it is one and a "string" otherwise. */
function readProperty(value: unknown): CharacterProperty {
  if (isJsonObject(value) && CHARACTER_PROPERTY_TYPES.includes(value.type as CharacterPropertyType)) {
    const type = value.type as CharacterPropertyType;
    if (type === 'number') return { type, value: typeof value.value === 'number' ? value.value : '' };
    return { type, value: text(value.value) };
  }
  if (typeof value === 'number') return { type: 'number', value };
  if (typeof value === 'string') return { type: 'string', value };
  return { type: 'string', value: value === null || value === undefined ? '' : JSON.stringify(value) };
}

function readProperties(value: unknown): CharacterProperties {
  const properties: CharacterProperties = {};
  if (!isJsonObject(value)) return properties;
  for (const [key, stored] of Object.entries(value)) properties[key] = readProperty(stored);
  return properties;
}

/** A variant as stored; a bare text is the variant's image. */
function readVariant(value: unknown): CharacterVariant {
  if (typeof value === 'string') return { image: value, properties: {} };
  if (!isJsonObject(value)) return { image: '', properties: {} };
  return { image: text(value.image), properties: readProperties(value.properties) };
}

/** The edited record of a parsed character file, with the fields it has beyond the known ones. */
export function readCharacter(value: Record<string, unknown>): { character: Character; extras: Record<string, unknown> } {
  const variantsSource = isJsonObject(value.variants) ? value.variants : value.emotes;
  const variants: Record<string, CharacterVariant> = {};
  if (isJsonObject(variantsSource)) for (const [name, stored] of Object.entries(variantsSource)) variants[name] = readVariant(stored);
  const extras: Record<string, unknown> = {};
  for (const [key, stored] of Object.entries(value)) if (!KNOWN_KEYS.has(key)) extras[key] = stored;
  return {
    character: {
      key: text(value.key),
      name: text(value.name),
      description: text(value.description),
      image: text(value.image) || text(value.idleImage),
      idleSubScene: text(value.idleSubScene),
      tags: Array.isArray(value.tags) ? value.tags.filter((tag): tag is string => typeof tag === 'string') : [],
      variants,
      properties: readProperties(value.properties),
    },
    extras,
  };
}

/** A new character named after its file: hero_girl.kvch gives key hero_girl and name Hero Girl. */
export function characterFromFileName(fileName: string): Character {
  const key = baseNameOf(fileName);
  const name = key.replace(/_/g, ' ').replace(/(^|\s)(\S)/g, (_match, before: string, first: string) => before + first.toUpperCase());
  return { key, name, description: '', image: '', idleSubScene: '', tags: [], variants: {}, properties: {} };
}

export type CharacterLoad = { ok: true; character: Character; extras: Record<string, unknown> } | { ok: false; error: string };

/**
 * The character a file's text holds. An empty file (or none) is a new character named
 * after the file; text that is no character is an error, so it is never saved over.
 */
export function loadCharacterText(fileText: string | null, fileName: string): CharacterLoad {
  if (fileText === null || fileText.trim() === '') return { ok: true, character: characterFromFileName(fileName), extras: {} };
  let parsed: unknown;
  try {
    parsed = JSON.parse(fileText);
  } catch (error) {
    return { ok: false, error: error instanceof Error ? error.message : String(error) };
  }
  if (parsed === null) return { ok: true, character: characterFromFileName(fileName), extras: {} };
  if (!isJsonObject(parsed)) return { ok: false, error: 'not a character object' };
  return { ok: true, ...readCharacter(parsed) };
}

function writtenVariant(variant: CharacterVariant): Record<string, unknown> {
  return variant.image ? { image: variant.image, properties: variant.properties } : { properties: variant.properties };
}

/** The file's record: its keys in their order, absent paths left out, other fields kept after them. */
export function characterDocument(character: Character, extras: Record<string, unknown> = {}): Record<string, unknown> {
  const document: Record<string, unknown> = { key: character.key, name: character.name, description: character.description };
  if (character.image) document.image = character.image;
  if (character.idleSubScene) document.idleSubScene = character.idleSubScene;
  document.tags = character.tags;
  document.variants = Object.fromEntries(Object.entries(character.variants).map(([name, variant]) => [name, writtenVariant(variant)]));
  document.properties = character.properties;
  return { ...document, ...extras };
}

/** The registry props the node editor's character menu reads. */
export function characterRegistryProps(character: Character): { variants: string[]; key: string } {
  return { variants: Object.keys(character.variants), key: character.key };
}

/** True when the registry's props no longer tell the character's variants or key. */
export function registryPropsDiffer(props: Record<string, unknown>, character: Character): boolean {
  const wanted = characterRegistryProps(character);
  const stored = Array.isArray(props.variants) ? props.variants : null;
  return props.key !== wanted.key || stored === null || stored.length !== wanted.variants.length
    || stored.some((name, index) => name !== wanted.variants[index]);
}

/** A tag as entered: trimmed, lower case, "_" for each run of white space, at most 30 characters. */
export function normaliseTag(text: string): string {
  return text.trim().toLowerCase().replace(/\s+/g, '_').slice(0, TAG_MAX_LENGTH);
}

/** The value a property of `type` starts with. */
export function emptyProperty(type: CharacterPropertyType): CharacterProperty {
  return { type, value: '' };
}

/** The text typed into a number property: a number, or "" while empty. */
export function numberValue(typed: string): number | '' {
  if (typed.trim() === '') return '';
  const value = Number(typed);
  return Number.isFinite(value) ? value : '';
}

/** Why a new key cannot be added to `existing`: "required", "exists", or null. */
export function newKeyProblem(answer: string, existing: Record<string, unknown>): 'required' | 'exists' | null {
  const key = answer.trim();
  if (key === '') return 'required';
  return Object.hasOwn(existing, key) ? 'exists' : null;
}

/** The key field's filter: `sanitizeKey`, then at most 20 characters. */
export function filterKey(typed: string): string {
  return sanitizeKey(typed).slice(0, KEY_MAX_LENGTH);
}
