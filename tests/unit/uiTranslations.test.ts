// The translated UI tables against the English one: a translated text must fill the same
// placeholders and offer the same plural forms, or a screen would show a raw {name} or the wrong
// form; a key English no longer has is a text no screen can reach.
import { baseCompile, createParser, type MessageNode, type ResourceNode } from '@intlify/message-compiler';
import { describe, expect, it } from 'vitest';
import { languageTable } from '../../editor/shell/i18n';
import { LANGUAGE_CODES, type LanguageCode, type UiMessages } from '../../editor/shell/locales/uiMessages';

// The parser's node kinds (a const enum in its typings, so not readable at run time).
const PLURAL = 1;
const NAMED = 4;
const LINKED = 6;

function texts(table: UiMessages, prefix = ''): [string, string][] {
  return Object.entries(table).flatMap(([member, value]) =>
    typeof value === 'string' ? [[prefix + member, value] as [string, string]] : texts(value, `${prefix}${member}.`));
}

interface Shape {
  forms: number;
  placeholders: string;
  problems: string[];
}

function shapeOf(text: string): Shape {
  const problems: string[] = [];
  const parser = createParser({ onError: (error) => problems.push(error.message) });
  const ast: ResourceNode = parser.parse(text);
  // The same compiler the translation library runs on the text, so what passes here also shows.
  baseCompile(text, { onError: (error) => problems.push(`compiler: ${error.message}`) });
  const forms: MessageNode[] = ast.body.type === (PLURAL as number) ? (ast.body as { cases: MessageNode[] }).cases : [ast.body as MessageNode];
  const names = new Set<string>();
  for (const form of forms) {
    for (const item of form.items) {
      if (item.type === (NAMED as number)) names.add(String((item as { key: string }).key));
      if (item.type === (LINKED as number)) problems.push('a linked message ("@")');
    }
  }
  return { forms: forms.length, placeholders: [...names].sort().join(','), problems };
}

const uiMessages = Object.fromEntries(
  await Promise.all(LANGUAGE_CODES.map(async (code) => [code, (await languageTable(code))!] as const)),
) as Record<LanguageCode, UiMessages>;
const english = new Map(texts(uiMessages.en));
const translated = LANGUAGE_CODES.filter((code) => code !== 'en');

describe('the translated UI tables', () => {
  it('English itself parses cleanly, so it can stand as the reference', () => {
    const faults = [...english].flatMap(([key, text]) => shapeOf(text).problems.map((problem) => `${key}: ${problem}`));
    expect(faults).toEqual([]);
  });

  it.each(translated)('%s: every text matches its English text in placeholders and plural forms', (code) => {
    const faults: string[] = [];
    for (const [key, text] of texts(uiMessages[code])) {
      const source = english.get(key);
      if (source === undefined) {
        faults.push(`${key}: not in English`);
        continue;
      }
      const mine = shapeOf(text);
      const theirs = shapeOf(source);
      faults.push(...mine.problems.map((problem) => `${key}: ${problem}`));
      if (mine.forms !== theirs.forms) faults.push(`${key}: ${mine.forms} plural forms, English has ${theirs.forms}`);
      if (mine.placeholders !== theirs.placeholders) faults.push(`${key}: placeholders {${mine.placeholders}}, English {${theirs.placeholders}}`);
      if (text.trim() === '') faults.push(`${key}: empty`);
    }
    expect(faults).toEqual([]);
  });

  it('the check itself catches the faults it is there for', () => {
    expect(shapeOf('{n} élément | {n} éléments').forms).toBe(2);
    expect(shapeOf('Neu {typ}').placeholders).toBe('typ');
    expect(shapeOf('Mail an info@example.org').problems).not.toEqual([]);
    expect(shapeOf('von { opacity:0 }').problems).not.toEqual([]);
    expect(shapeOf("von {'{'} opacity:0 {'}'}").problems).toEqual([]);
  });
});
