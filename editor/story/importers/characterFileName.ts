// File names for the characters a script defines. Names come from the script, so the
// file name is a slug of it: never a separator, "." or "..", and never empty.
import { freeSuffixedName } from './slugifyNodeId';
import type { RenpyCharacter } from './renpyScript';

const slug = (text: string) => text.trim().toLowerCase().replace(/\s+/g, '_').replace(/[^a-z0-9_-]/g, '');

/** The base file name of a character: its name without text tags, else its key, else "character". */
export function characterFileBase(character: RenpyCharacter): string {
  // Text tags such as {color=#c8ffc8} style the name in the script; they are not part of it.
  return slug(character.name.replace(/\{[^{}]*\}/g, '')) || slug(character.key) || 'character';
}

/** One ".kvch" file name per character, two that share a base kept apart by "_1", "_2" … */
export function characterFileNames(characters: readonly RenpyCharacter[]): string[] {
  const used = new Set<string>();
  return characters.map((character) => {
    const base = freeSuffixedName(characterFileBase(character), (candidate) => used.has(candidate));
    used.add(base);
    return `${base}.kvch`;
  });
}
