import { CompletionContext } from '@codemirror/autocomplete';
import { EditorSelection, EditorState, type TransactionSpec } from '@codemirror/state';
import { describe, expect, it } from 'vitest';
import { markupCompletionSource } from './markupCompletions';
import { markupSpans } from './markupHighlight';
import { DEFAULT_CTRL_ENTER, markupInsertSpec, styleWrapSpec, unescapeSetting, type MarkupInsert } from './markupInsert';
import { markupStats } from './markupStats';
import { addTag } from './nodeTags';
import { TOOLBAR_GROUPS } from './toolbarInserts';

const button = (tip: string): MarkupInsert => {
  const found = TOOLBAR_GROUPS.flatMap((group) => group.buttons).find((candidate) => candidate.tip === tip)?.insert;
  if (!found) throw new Error(tip);
  return found;
};

/** The text after applying a change to "before|after" (| the caret, [ ] a selection), written back the same way. */
function apply(marked: string, change: (state: EditorState) => TransactionSpec): string {
  const from = marked.includes('[') ? marked.indexOf('[') : marked.indexOf('|');
  const plain = marked.replace(/[|[\]]/g, '');
  const to = marked.includes(']') ? marked.indexOf(']') - 1 : from;
  const state = EditorState.create({ doc: plain, selection: EditorSelection.range(from, to) });
  const next = state.update(change(state)).state;
  const { from: a, to: b } = next.selection.main;
  const text = next.doc.toString();
  return a === b ? `${text.slice(0, a)}|${text.slice(a)}` : `${text.slice(0, a)}[${text.slice(a, b)}]${text.slice(b)}`;
}

describe('node editor inserts', () => {
  it.each([
    ['hall|', 'nodeEditor.playMusic', '[Music(hall)]\n|'],
    ['hall |', 'nodeEditor.playMusic', 'hall [Music([sound_key])]\n'],
    ['[old oak]', 'nodeEditor.insertLink', '<link old_oak>Link Text</link>|'],
    ['cave|', 'nodeEditor.insertLinkOption', '[LinkOption(cave,Option Text)]|'],
    ['|', 'nodeEditor.insertPause', '[Pause([1])]'],
    ['|', 'nodeEditor.awaitClick', '[AwaitClick()]|'],
    ['|', 'nodeEditor.printVariable', '{print($[test])}'],
    ['|', 'nodeEditor.setVariable', '{set($[test], value)}'],
    ['a line|', 'nodeEditor.comment', '/*a line*/|'],
    ['|', 'nodeEditor.loop', '{for ($i in 3)[\nlooped item]\n}\n'],
    ['go |', 'nodeEditor.condition', '{if(true)\ngo \n}|'],
  ])('%s with %s gives %s', (before, tip, after) => {
    expect(apply(before, (state) => markupInsertSpec(state, button(tip)))).toBe(after);
  });

  it.each([
    ['Hello|', '<em>[Hello]</em>'],
    ['[two words]', '<em>two words</em>|'],
    ['say |', 'say <em>[text]</em>'],
  ])('wraps %s in a style as %s', (before, after) => {
    expect(apply(before, (state) => styleWrapSpec(state, 'em'))).toBe(after);
  });

  it('unescapes the Enter strings of the project settings', () => {
    expect(unescapeSetting(DEFAULT_CTRL_ENTER)).toBe('\n[AwaitClick()]\n');
    expect(unescapeSetting('a\\tb\\\\n')).toBe('a\tb\\n');
  });
});

describe('node editor completions, statistics and highlighting', () => {
  const source = markupCompletionSource({ variableNames: () => ['score', 'name'], styleKeys: () => ['base', 'shout'] });
  const labels = (text: string, explicit = false) => {
    const state = EditorState.create({ doc: text });
    const result = source(new CompletionContext(state, text.length, explicit));
    return result ? result.options.map((option) => option.label) : null;
  };

  it.each([
    ['[st', ['[StopMusic(sound_key)]', '[StopAmbient(sound_key)]']],
    ['{p', ['{print($var)}']],
    ['$s', ['$score']],
    ['<s', ['<s>', '<shout>']],
    ['plain', null],
    ['$zz', null],
  ])('%s offers %j', (text, expected) => {
    expect(labels(text)).toEqual(expected);
  });

  it('offers every command or tag when nothing matches or the list is asked for', () => {
    expect(labels('[q')).toHaveLength(14);
    expect(labels('<')).toEqual(['<b>', '<i>', '<u>', '<s>', '<link>', '<base>', '<shout>']);
    expect(labels('<zz', true)).toEqual([]);
  });

  it('counts what a reader sees', () => {
    expect(markupStats('Hi [Pause(1)] <b>there</b> /* note */')).toEqual({ characters: 9, words: 2, lines: 1 });
    expect(markupStats('')).toEqual({ characters: 0, words: 0, lines: 1 });
  });

  it('marks comments, variable blocks, tags, commands and logic, skipping what lies in a comment', () => {
    const text = '/* [x] */{ $a }<b x>[Pause(1)]{if($a)}`\n';
    const spans = markupSpans(text).map((span) => [text.slice(span.from, span.to), span.cls]);
    expect(spans).toEqual([
      ['/* [x] */', 'rv-comment'],
      ['{', 'rv-logic'], ['$a', 'rv-variable'], ['}', 'rv-logic'],
      ['<b', 'rv-tag-bracket'], [' x', 'rv-tag-attr'], ['>', 'rv-tag-bracket'],
      ['[', 'rv-action-bracket'], ['Pause', 'rv-action-name'], ['(1)', 'rv-action-args'], [']', 'rv-action-bracket'],
      ['{if($a)', 'rv-logic'], ['$a', 'rv-variable'], ['}', 'rv-logic'],
      ['`', 'rv-escape'],
    ]);
  });

  it('stores a tag once, in its stored form', () => {
    const node = { id: 'a', x: 0, y: 0, content: '', connections: [], brokenLinks: [] };
    expect(addTag(node, '  Side   Quest ')).toBe(true);
    expect(addTag(node, 'side quest')).toBe(false);
    expect(node).toMatchObject({ tags: ['side_quest'] });
  });
});
