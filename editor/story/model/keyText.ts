// Key filters and display titles shared by the story, character, scene and script editors.

/** The filter applied on every keystroke of a key field: lower case, "_" for blanks, [a-z0-9_-] only. */
export function sanitizeKey(text: string): string {
  return text.toLowerCase().replace(/\s+/g, '_').replace(/[^a-z0-9_-]/g, '');
}

/** Reads a lower-camel-case label as words: "setSceneVar" gives "Set Scene Var". */
export function camelToTitle(text: string): string {
  const spaced = text.replace(/([a-z0-9])([A-Z])/g, '$1 $2');
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}

/** The display title of a story node id: "old_mill-door" gives "Old Mill Door". */
export function nodeIdToTitle(id: string): string {
  if (id === '') return 'New Node';
  return capitaliseWords(id.replace(/[_-]+/g, ' '));
}

/**
 * The title a rename compares link texts with: unlike `nodeIdToTitle`, every "_" and "-"
 * becomes its own blank, so a text written from an older form of the title still matches.
 */
export function renameTitle(id: string): string {
  return capitaliseWords(id.replace(/[_-]/g, ' '));
}

function capitaliseWords(text: string): string {
  return text.replace(/(^|\s)(\S)/g, (_match, before: string, first: string) => before + first.toUpperCase());
}
