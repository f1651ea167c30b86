// Every key that runs a command is a row of a command table and is matched by its one key
// matcher (`commandTable.ts`). The places below read a key press themselves because there the
// key is text input: a field's own typing, its Enter and Escape that end the edit, a filter of
// the characters a name may take. CodeMirror keeps its keys in its own keymaps.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';
import { keyReads } from '../../tests/support/keyReads';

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

let readers: ReadonlyMap<string, string[]> | undefined;

/** Each file of the editor that reads a key, with its reads; the editor is read once for both checks. */
function readersOfKeys(): Map<string, string[]> {
  if (!readers) {
    const found = new Map<string, string[]>();
    for (const path of sourceFiles(EDITOR)) {
      const file = relative(ROOT, path).split('\\').join('/');
      const reads = keyReads(readFileSync(path, 'utf8'), path.endsWith('.vue'));
      if (reads.length > 0) found.set(file, reads);
    }
    readers = found;
  }
  return new Map(readers);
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
    // A key press is known by where it comes from, whatever type it is given or inferred to have.
    ['window.addEventListener("keydown", (event) => { if (event.key === "Escape") close(); });', 1],
    ['window.addEventListener("keydown", ({ key }) => key === "Escape" && close());', 1],
    ['field.addEventListener("keyup", onKey);\nfunction onKey(press: Event) {\n  return (press as KeyboardEvent).code === "KeyS";\n}', 1],
    ['window.addEventListener("keydown", (event) => handle(event));\nfunction handle(press: { key: string }) {\n  return press.key === "Delete";\n}', 1],
    ['field.onkeydown = (event) => event.key === "Enter" && submit();', 1],
    ['return h("input", { onKeydown: (event) => event["key"] === "Enter" && submit() });', 1],
    ['<input @keydown="(event) => event.key === \'Enter\' && submit()">', 1],
    ['<div @keyup="onUp">\n<script setup lang="ts">\nconst onUp = (event: UIEvent) => (event as KeyboardEvent).key === "Escape" && close();\n</script>', 1],
    ['window.addEventListener("keydown", (event) => runKey(KEYS, event, () => actions, true));', 0],
    ['window.addEventListener("click", (event) => pick(items.find((item) => item.key === event.type)));', 0],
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
