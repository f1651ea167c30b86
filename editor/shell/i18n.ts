import type { WritableComputedRef } from 'vue';
import { createI18n } from 'vue-i18n';
import { settingsStorage } from './settingsStorage';
import { LANGUAGE_CODES, type LanguageCode, type UiMessages } from './locales/uiMessages';
import en from './locales/en';
import fr from './locales/fr';
import de from './locales/de';
import es from './locales/es';
import ja from './locales/ja';
import zh from './locales/zh';
import ga from './locales/ga';
import mi from './locales/mi';
import tr from './locales/tr';

export const uiMessages: Record<LanguageCode, UiMessages> = { en, fr, de, es, ja, zh, ga, mi, tr };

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

export function createUiI18n(locale: string) {
  return createI18n({
    legacy: false,
    globalInjection: true,
    locale,
    fallbackLocale: 'en',
    messages: uiMessages,
    pluralRules,
    // Falling back to English is the normal case for tables that are not yet translated.
    fallbackWarn: false,
  });
}

/** The editor's one translation instance; the language is read once, when the editor loads. */
export const i18n = createUiI18n(settingsStorage.get<string>('language', 'en'));

export function setLanguage(code: string): void {
  // A code without a table is allowed: its texts come from English through the fallback.
  (i18n.global.locale as WritableComputedRef<string>).value = code;
  settingsStorage.set('language', code);
}
