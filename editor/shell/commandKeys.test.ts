// Every key that runs a command is a row of a command table and is matched by its one key
// matcher (`commandTable.ts`). The places below read a key press themselves because there the
// key is text input: a field's own typing, its Enter and Escape that end the edit, a filter of
// the characters a name may take. CodeMirror keeps its keys in its own keymaps.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const ROOT = join(__dirname, '../..');
const EDITOR = join(ROOT, 'editor');

const TEXT_INPUT: Readonly<Record<string, string>> = {
  'editor/scene/inspector/inspNode.vue': 'the node name field: Enter ends the edit, Escape restores the name, a filter of the characters a name takes',
  'editor/scene/inspector/handlerNames.ts': 'the filter of the characters a handler name field takes',
  'editor/scene/useSceneVars.ts': 'the filter of the characters a scene variable name field takes',
  'editor/scene3d/inspector/insp3dNode.vue': 'the 3D node name field: Enter ends the edit',
  'editor/story/graph/chapterGraphNode.vue': 'the node title field: Enter ends the rename, Escape drops it',
  'editor/story/characters/charactersManager.vue': 'the tag field: Enter or Tab ends the tag, Escape drops it',
  'editor/story/nodeEditor/nodeEditor.vue': 'the title and tag fields: Enter or Tab ends the edit, Escape drops it',
  'editor/animation/window/animationInspector.vue': 'the filter of the characters the event handler field takes',
  'editor/shell/widgets/numField.vue': 'the number field: Enter ends the edit',
  'editor/shell/widgets/colorPicker.vue': 'the colour text field: Enter ends the edit',
  'editor/project/hub/hubNameField.vue': 'the project name field: Enter ends the edit',
};

const OWN_MATCHER = 'editor/shell/commandTable.ts';

function* sourceFiles(folder: string): Generator<string> {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) yield* sourceFiles(path);
    else if (/\.(vue|ts)$/.test(name) && !name.endsWith('.test.ts')) yield path;
  }
}

// Vue's event modifiers that say nothing about which key was pressed.
const PLAIN_MODIFIERS = new Set(['stop', 'prevent', 'self', 'capture', 'once', 'passive', 'exact', 'ctrl', 'shift', 'alt', 'meta']);

/** Each place of `source` that decides on a key press's key: `event.key`, `.code`, or a key modifier. */
export function keyReads(source: string): string[] {
  const names = new Set(['$event']);
  // A key press is a KeyboardEvent, or a type of its fields (`KeyLike`, `KeyPress`); a `KeyChord` is a table's own key.
  for (const match of source.matchAll(/([\w$]+)\s*:\s*(?:KeyboardEvent|Key(?!Chord)[A-Z]\w*)\b/g)) names.add(match[1]);
  const found: string[] = [];
  source.split('\n').forEach((line, index) => {
    for (const name of names) {
      const read = new RegExp(`(?:^|[^\\w$.])${name.replace('$', '\\$')}\\.(key|code)\\b|\\{\\s*(?:key|code)\\b[^}]*\\}\\s*=\\s*${name.replace('$', '\\$')}\\b`);
      if (read.test(line)) found.push(`${index + 1}: ${line.trim()}`);
    }
    for (const match of line.matchAll(/@key(?:down|up|press)((?:\.[\w-]+)+)/g)) {
      if (match[1].slice(1).split('.').some((modifier) => !PLAIN_MODIFIERS.has(modifier))) found.push(`${index + 1}: ${line.trim()}`);
    }
  });
  return found;
}

function readersOfKeys(): Map<string, string[]> {
  const readers = new Map<string, string[]>();
  for (const path of sourceFiles(EDITOR)) {
    const file = relative(ROOT, path).split('\\').join('/');
    const reads = keyReads(readFileSync(path, 'utf8'));
    if (reads.length > 0) readers.set(file, reads);
  }
  return readers;
}

describe('keys that run commands', () => {
  it.each([
    ['function on(event: KeyboardEvent) { if (event.key === "Delete") remove(); }', 1],
    ['const on = (e: KeyboardEvent) => e.key.toLowerCase() === "s";', 1],
    ['function on(event: KeyboardEvent) { const { key } = event; }', 1],
    ['function on(press: KeyboardEvent) { return press.code === "KeyZ"; }', 1],
    ['function filter(event: KeyLike) { return event.key.length === 1; }', 1],
    ['<div @keydown.escape="close">', 1],
    ['<input @keydown.enter.prevent="commit">', 1],
    ['<div @keydown="(e: KeyboardEvent) => handlerKey(e.key)">', 1],
    ['<div @keydown.stop.prevent="onKey">', 0],
    ['function on(event: KeyboardEvent) { runKey(KEYS, event, () => actions, false); }', 0],
    ['const style = styles.find((entry) => entry.key === "base");', 0],
  ])('are found in %s', (source, count) => {
    expect(keyReads(source)).toHaveLength(count);
  });

  it('are matched by the command table\'s key matcher only, apart from text input', () => {
    const readers = readersOfKeys();
    readers.delete(OWN_MATCHER);
    const stray = [...readers].filter(([file]) => !(file in TEXT_INPUT)).map(([file, reads]) => `${file}\n  ${reads.join('\n  ')}`);
    expect(stray).toEqual([]);
  });

  it('lists only places that still read a key, so the list stays true', () => {
    const readers = readersOfKeys();
    expect(Object.keys(TEXT_INPUT).filter((file) => !readers.has(file))).toEqual([]);
  });
});
