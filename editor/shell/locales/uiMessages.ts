/** One language's texts: namespaces of texts or nested groups, addressed by a dotted key path. */
export interface UiMessages {
  [member: string]: string | UiMessages;
}

export const LANGUAGE_CODES = ['en', 'fr', 'de', 'es', 'ja', 'zh', 'ga', 'mi', 'tr'] as const;
export type LanguageCode = (typeof LANGUAGE_CODES)[number];

/** Each language under its own name, as the language selection offers it. */
export const LANGUAGE_NAMES: Readonly<Record<LanguageCode, string>> = {
  en: 'English',
  fr: 'Français',
  de: 'Deutsch',
  es: 'Español',
  ja: '日本語',
  zh: '中文',
  ga: 'Gaeilge',
  mi: 'Te Reo Māori',
  tr: 'Türkçe',
};

/** The beginning of a translated table: the language names, every other text falls back to English. */
export function languageNamesTable(): UiMessages {
  return { preferences: { language: { names: { ...LANGUAGE_NAMES } } } };
}
