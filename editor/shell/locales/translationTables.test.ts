import { describe, expect, it } from 'vitest';
import { languageTable } from '../i18n';
import { LANGUAGE_CODES, type UiMessages } from './uiMessages';

// Namespace files per language, to tell a table that carries every English namespace (a full
// translation, which must then carry every English text) from one still being written.
const files = import.meta.glob<UiMessages>('./*/*.ts', { eager: true, import: 'default' });
const namespaceFiles = (code: string) =>
  new Set(Object.keys(files).filter((file) => file.startsWith(`./${code}/`)).map((file) => file.split('/')[2]));

function texts(table: UiMessages, prefix = ''): Map<string, string> {
  return new Map(Object.entries(table).flatMap(([member, value]) =>
    typeof value === 'string' ? [[prefix + member, value] as const] : [...texts(value, `${prefix}${member}.`)]));
}

// Quoted literals ({'{'}, {'|'}) are text, not syntax, so they are left out before reading either.
const unquoted = (text: string) => text.replace(/\{'[^']*'\}/g, '');
const placeholders = (text: string) => [...new Set(unquoted(text).match(/\{\w+\}/g) ?? [])].sort();
const formCount = (text: string) => unquoted(text).split('|').length;

async function tableOf(code: string): Promise<UiMessages> {
  const table = await languageTable(code);
  if (!table) throw new Error(`no table for ${code}`);
  return table;
}

const english = texts(await tableOf('en'));
const translated = await Promise.all(LANGUAGE_CODES.filter((code) => code !== 'en').map(async (code) => [code, await tableOf(code)] as const));

describe.each(translated)('the %s table', (code, table) => {
  const own = texts(table);

  it('holds only English keys, with their placeholders and number of plural forms', () => {
    const faults: string[] = [];
    for (const [key, text] of own) {
      const source = english.get(key);
      if (source === undefined) faults.push(`${key}: no such English text`);
      else if (placeholders(text).join() !== placeholders(source).join())
        faults.push(`${key}: placeholders ${placeholders(text).join() || 'none'} instead of ${placeholders(source).join() || 'none'}`);
      else if (formCount(text) !== formCount(source))
        faults.push(`${key}: ${formCount(text)} plural forms instead of ${formCount(source)}`);
    }
    expect(faults).toEqual([]);
  });

  it.runIf([...namespaceFiles('en')].every((file) => namespaceFiles(code).has(file)))(
    'carries every English text, as it carries every namespace',
    () => {
      expect([...english.keys()].filter((key) => !own.has(key))).toEqual([]);
    },
  );
});
