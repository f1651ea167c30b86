// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createUiI18n, choosePluralForm, languageTable } from './i18n';
import { LANGUAGE_CODES, type LanguageCode, type UiMessages } from './locales/uiMessages';

const uiMessages = Object.fromEntries(
  await Promise.all(LANGUAGE_CODES.map(async (code) => [code, (await languageTable(code))!] as const)),
) as Record<LanguageCode, UiMessages>;

function keyPaths(table: UiMessages, prefix = ''): string[] {
  return Object.entries(table).flatMap(([member, value]) =>
    typeof value === 'string' ? [prefix + member] : keyPaths(value, `${prefix}${member}.`));
}

describe('UI texts', () => {
  beforeEach(() => localStorage.clear());

  it.each([
    ['plain text', 'common.fieldRequired', undefined, 'This field is required'],
    ['named placeholder', 'fileManager.dialog.newFileTitle', { type: 'Scene' }, 'New Scene'],
    ['count in a placeholder', 'fileManager.time.minutesAgo', { n: 5 }, '5m ago'],
    ['literal braces', 'sceneEditor.animBodyHint', undefined, 'Body only - e.g. from { opacity:0 } to { opacity:1 }'],
  ])('English %s', (_name, key, values, expected) => {
    const { t } = createUiI18n('en').global;
    expect(values ? t(key, values) : t(key)).toBe(expected);
  });

  it.each([
    [0, '0 items'],
    [1, '1 item'],
    [2, '2 items'],
    [-1, '-1 item'],
  ])('a count of %i chooses its plural form', (count, expected) => {
    const { t } = createUiI18n('en').global;
    expect(t('fileManager.itemCount', count)).toBe(expected);
  });

  it('chooses among three forms by the count, capped at two', () => {
    expect([0, 1, 2, 7].map((count) => choosePluralForm(count, 3))).toEqual([0, 1, 2, 2]);
  });

  it.each(['fr', 'tr', 'xx'])('with the language %s a text the table lacks shows in English', (locale) => {
    const { t } = createUiI18n(locale, uiMessages).global;
    expect(t('projectEditor.windowTitle.scene3d')).toBe('3D Scene');
  });

  it('a language without a table takes its plural forms from English too', () => {
    const { t } = createUiI18n('xx', uiMessages).global;
    expect(t('storyEditor.brokenLink', 3)).toBe('3 broken links');
  });

  it('shows a key that no table holds as its key path', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { t } = createUiI18n('de', uiMessages).global;
    expect(t('storyPreview.noSuchText')).toBe('storyPreview.noSuchText');
    warn.mockRestore();
  });

  it('every table names its language in its own words', () => {
    const { t, locale } = createUiI18n('ja', uiMessages).global;
    expect(t('preferences.language.names.ja')).toBe('日本語');
    locale.value = 'mi';
    expect(t('preferences.language.names.mi')).toBe('Te Reo Māori');
  });

  it('reads the stored language once and stores a new choice', async () => {
    localStorage.setItem('app_settings_language', '"es"');
    vi.resetModules();
    const module = await import('./i18n');
    // Only English comes with the editor; the stored language's table is loaded before the first frame.
    localStorage.setItem('app_settings_language', '"fr"');
    await module.loadStoredLanguage();
    expect(module.i18n.global.locale.value).toBe('es');
    expect(module.i18n.global.t('preferences.windowTitle')).toBe('Preferencias');
    expect(document.documentElement.lang).toBe('es');
    await module.setLanguage('ga');
    expect(module.i18n.global.locale.value).toBe('ga');
    expect(document.documentElement.lang).toBe('ga');
    expect(module.i18n.global.t('preferences.windowTitle')).toBe('Sainroghanna');
    expect(localStorage.getItem('app_settings_language')).toBe('"ga"');
  });

  it('keeps the last language chosen when an earlier choice loads after it', async () => {
    vi.resetModules();
    const module = await import('./i18n');
    await module.loadLanguage('es');
    // Japanese is still loading when Spanish, already at hand, is chosen.
    await Promise.all([module.setLanguage('ja'), module.setLanguage('es')]);
    expect(module.i18n.global.locale.value).toBe('es');
    expect(localStorage.getItem('app_settings_language')).toBe('"es"');
  });

  it('compiles every text of every table without a warning', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    for (const [code, table] of Object.entries(uiMessages)) {
      const { t } = createUiI18n(code, uiMessages).global;
      for (const key of keyPaths(table)) {
        expect(t(key, { n: 2 }), `${code}: ${key}`).not.toBe(key);
        // A brace is a {name} placeholder or a quoted literal; a stray one silently eats text.
        const text = String(key.split('.').reduce<UiMessages | string>((node, member) => (node as UiMessages)[member], table));
        expect(text.replace(/\{'[^']*'\}|\{\w+\}/g, ''), `${code}: ${key}`).not.toMatch(/[{}]/);
      }
    }
    expect(warn).not.toHaveBeenCalled();
    expect(error).not.toHaveBeenCalled();
    warn.mockRestore();
    error.mockRestore();
    // Some ten thousand texts are compiled: seconds on a busy machine.
  }, 60_000);
});
