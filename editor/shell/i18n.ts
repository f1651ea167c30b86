import type { WritableComputedRef } from 'vue';
import { createI18n } from 'vue-i18n';
import { settingsStorage } from './settingsStorage';
import { LANGUAGE_CODES, type LanguageCode, type UiMessages } from './locales/uiMessages';
import en from './locales/en';

// English is the fallback of every text, so it comes with the editor; every other table is a chunk
// of its own, loaded when its language is the stored one or is chosen.
const translatedTables: Record<Exclude<LanguageCode, 'en'>, () => Promise<{ default: UiMessages }>> = {
  fr: () => import('./locales/fr'),
  de: () => import('./locales/de'),
  es: () => import('./locales/es'),
  ja: () => import('./locales/ja'),
  zh: () => import('./locales/zh'),
  ga: () => import('./locales/ga'),
  mi: () => import('./locales/mi'),
  tr: () => import('./locales/tr'),
};

function isLanguageCode(code: string): code is LanguageCode {
  return (LANGUAGE_CODES as readonly string[]).includes(code);
}

/** One language's whole table; null for a code without a table of its own. */
export async function languageTable(code: string): Promise<UiMessages | null> {
  if (!isLanguageCode(code)) return null;
  return code === 'en' ? en : (await translatedTables[code]()).default;
}

/**
 * Two forms: the first for a count of exactly 1, the second otherwise (0 included).
 * More forms: the form index is the count, capped at the last of the first three.
 */
export function choosePluralForm(count: number, formCount: number): number {
  const absolute = Math.abs(count);
  if (formCount === 2) return absolute === 1 ? 0 : 1;
  return Math.min(Math.floor(absolute), 2, formCount - 1);
}

const pluralRules = Object.fromEntries(LANGUAGE_CODES.map((code) => [code, choosePluralForm]));

/** A translation instance holding English and the given tables (loaded with `languageTable`). */
export function createUiI18n(locale: string, tables: Partial<Record<LanguageCode, UiMessages>> = {}) {
  return createI18n({
    legacy: false,
    globalInjection: true,
    locale,
    fallbackLocale: 'en',
    messages: { ...tables, en } as Record<string, UiMessages>,
    pluralRules,
    // Falling back to English is the normal case for tables that are not yet translated.
    fallbackWarn: false,
  });
}

const storedLanguage = settingsStorage.get<string>('language', 'en');

/**
 * The editor's one translation instance; the language is read once, when the editor loads. It
 * speaks English until that language's table is in (`loadStoredLanguage`): switching the locale is
 * what redraws every shown text, so it switches once the texts are there.
 */
export const i18n = createUiI18n('en');

const loading = new Map<string, Promise<void>>();

/** Makes sure the instance holds the table of `code` (nothing to do for English or a code without a table). */
export function loadLanguage(code: string): Promise<void> {
  let load = loading.get(code);
  if (!load) {
    load = languageTable(code).then((table) => {
      // Merged, so texts added to the instance before the table arrived stay.
      if (table && code !== 'en') i18n.global.mergeLocaleMessage(code, table);
    });
    // A table that failed to load is tried again on the next choice.
    load.catch(() => loading.delete(code));
    loading.set(code, load);
  }
  return load;
}

let chosen = '';

/** The page names the language its texts are in, for screen readers and the browser's own text handling. */
function namePageLanguage(code: string): void {
  if (typeof document !== 'undefined') document.documentElement.lang = code;
}

/** Loads the stored language's table and switches to it; the editor mounts after it, so its first frame is in that language. */
export async function loadStoredLanguage(): Promise<void> {
  await loadLanguage(storedLanguage);
  // A language chosen meanwhile stands.
  if (chosen === '') {
    (i18n.global.locale as WritableComputedRef<string>).value = storedLanguage;
    namePageLanguage(storedLanguage);
  }
}

export async function setLanguage(code: string): Promise<void> {
  // A code without a table is allowed: its texts come from English through the fallback.
  chosen = code;
  await loadLanguage(code);
  // A later choice made while this table loaded is the one that stands.
  if (chosen !== code) return;
  (i18n.global.locale as WritableComputedRef<string>).value = code;
  namePageLanguage(code);
  settingsStorage.set('language', code);
}
