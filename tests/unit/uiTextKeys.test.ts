// Every text key the editor's code names literally is in the English table, so no screen
// shows a raw key path. Keys built at run time (template strings) are left to their tests.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';
import en from '../../editor/shell/locales/en';
import type { UiMessages } from '../../editor/shell/locales/uiMessages';

const EDITOR = join(__dirname, '../../editor');

function sources(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return name === 'testing' ? [] : sources(path);
    return /\.(ts|vue)$/.test(name) && !/\.test\.ts$/.test(name) ? [path] : [];
  });
}

function lookup(table: UiMessages, key: string): unknown {
  return key.split('.').reduce<unknown>((node, part) => (node && typeof node === 'object' ? (node as UiMessages)[part] : undefined), table);
}

// t('a.b'), $t("a.b"), i18n.global.t(`a.b`) and the like, with a literal key of at least two parts.
const CALL = /(?<![\w$])\$?t\(\s*(['"`])([A-Za-z][\w-]*(?:\.[\w-]+)+)\1/g;

describe('the English UI table', () => {
  it('holds every key the editor names literally', () => {
    const missing: string[] = [];
    for (const file of sources(EDITOR)) {
      const text = readFileSync(file, 'utf8');
      for (const match of text.matchAll(CALL)) {
        if (typeof lookup(en, match[2]) !== 'string') missing.push(`${relative(EDITOR, file)}: ${match[2]}`);
      }
    }
    expect(missing).toEqual([]);
  });
});
