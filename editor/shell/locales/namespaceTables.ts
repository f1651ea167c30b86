import { languageNamesTable, type UiMessages } from './uiMessages';

// Every language keeps one file per namespace under <code>/, named after the namespace, so each
// editor's texts live apart. Message syntax: {name} placeholders, plural forms separated by " | "
// (first for exactly 1), and literal braces written as {'{'} and {'}'}.
// A language with a file for every English namespace counts as fully translated: it then carries
// every English text, and every language's texts keep the English placeholders and plural forms.
// Each language's module gathers its own folder, so a language is one chunk that loads when chosen.

/** The namespace files of one language folder, by their path ("./de/common.ts"). */
export type NamespaceFiles = Record<string, UiMessages>;

// Namespace names are ASCII identifiers, so comparing them lowercased gives the order a collator
// would, without the collator: the first locale-aware comparison of a page costs tens of
// milliseconds, and English's table is built while the editor starts.
function byName(a: string, b: string): number {
  const [x, y] = [a.toLowerCase(), b.toLowerCase()];
  if (x !== y) return x < y ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

function namespacesOf(files: NamespaceFiles): UiMessages {
  return Object.fromEntries(
    Object.entries(files)
      .map(([file, table]) => [file.slice(file.lastIndexOf('/') + 1).replace(/\.ts$/, ''), table] as const)
      .sort(([a], [b]) => byName(a, b)),
  );
}

function merged(base: UiMessages, over: UiMessages): UiMessages {
  const result: UiMessages = { ...base };
  for (const [member, value] of Object.entries(over)) {
    const below = result[member];
    result[member] = typeof value !== 'string' && below !== undefined && typeof below !== 'string' ? merged(below, value) : value;
  }
  return result;
}

/**
 * One language's table from its namespace files. Every table names the languages the way the
 * language selection offers them, even before its own preferences texts are written; a text a
 * translated table leaves out is shown in English.
 */
export function namespaceTable(files: NamespaceFiles): UiMessages {
  return merged(languageNamesTable(), namespacesOf(files));
}

