// File names for the characters a script defines. Names come from the script, so the
// file name is a slug of it: never a separator, "." or "..", and never empty.
import { freeSuffixedName, importSlug } from './slugifyNodeId';
import { withoutTextTags, type RenpyCharacter } from './renpyScript';

/** The base file name of a character: its name without text tags, else its key, else "character". */
export function characterFileBase(character: RenpyCharacter): string {
  return importSlug(withoutTextTags(character.name)) || importSlug(character.key) || 'character';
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
