import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPageSnapshots } from './pageSnapshots';
import { createPreviewPlayer, EMPTY_NODE_TEXT, MISSING_NODE_TEXT, type PreviewPiece } from './previewPlayer';
import { revealerStyleText } from './revealerStyles';

function setUp(nodes: Record<string, string>) {
  const played: string[] = [];
  const player = createPreviewPlayer({
    getNodeContent: (id) => nodes[id] ?? 'missing node',
    playStory: (id) => { played.push(id); },
    baseDelay: () => 30,
  });
  const text = () => player.screen.pieces.map((piece: PreviewPiece) => (piece.kind === 'word' ? piece.visible : piece.text)).join('');
  return { player, played, text };
}

beforeEach(() => { vi.useFakeTimers(); });
afterEach(() => { vi.useRealTimers(); });

describe('story preview playback', () => {
  it('waits for a click, then reveals the rest', () => {
    const { player, text } = setUp({ a: 'Hello [AwaitClick()] world' });
    player.start('a', {});
    vi.runAllTimers();
    expect([text(), player.screen.state]).toEqual(['Hello ', 'awaitingClick']);
    player.click();
    vi.runAllTimers();
    expect([text(), player.screen.state]).toEqual(['Hello  world', 'notPlaying']);
  });

  it.each([
    ['[Pause(1.5)]', 1000],
    ['[Pause(x)]', 0],
  ])('%s waits %d ms', (pause, ms) => {
    const { player, text } = setUp({ a: `${pause}b` });
    player.start('a', {});
    // The pause, then one character delay before the first character shows.
    vi.advanceTimersByTime(ms + 29);
    expect(text()).toBe('');
    vi.advanceTimersByTime(1);
    expect(text()).toBe('b');
  });

  it('reveals a character every 15 ms after TextSpeed(2)', () => {
    const { player, text } = setUp({ a: '[TextSpeed(2)]abc' });
    player.start('a', {});
    vi.advanceTimersByTime(15);
    expect(text()).toBe('a');
    vi.advanceTimersByTime(15);
    expect(text()).toBe('ab');
  });

  it('keeps italic on the last word when the b tag closes first', () => {
    const { player } = setUp({ a: '<b>bold <i>both</b> italic</i>' });
    player.start('a', {});
    vi.runAllTimers();
    const words = player.screen.pieces.filter((piece) => piece.kind === 'word');
    expect(words.map((word) => word.kind === 'word' && word.classes)).toEqual([
      ['revealer-base', 'revealer-b'], ['revealer-base', 'revealer-b', 'revealer-i'], ['revealer-base', 'revealer-i'],
    ]);
  });

  it.each([
    ['[SetCharacter(pibbo,variant=drawing)]', 'pibbo', 'drawing'],
    ['[SetCharacter(pibbo)]', 'pibbo', 'idle'],
    ['[SetCharacter(pibbo)][SetCharacter()]', '', ''],
  ])('%s shows %s and %s', (command, name, variant) => {
    const { player } = setUp({ a: `${command}x` });
    player.start('a', {});
    expect([player.screen.characterName, player.screen.characterVariant]).toEqual([name, variant]);
  });

  it('shows options after the last word, follows an auto link at once, and tells missing and empty nodes', () => {
    const { player, played, text } = setUp({ a: 'Go [LinkOption(b, To B)][LinkOption(c,To C)]', b: 'x [AutoLink(c)] hidden', e: '  ' });
    player.start('a', {});
    vi.runAllTimers();
    expect([player.screen.state, player.screen.options]).toEqual(['awaitingOption', [{ targetId: 'b', text: 'To B' }, { targetId: 'c', text: 'To C' }]]);
    player.start('b', {});
    vi.runAllTimers();
    expect([played, text()]).toEqual([['c'], 'x ']);
    player.start('nowhere', {});
    expect(text()).toBe(MISSING_NODE_TEXT);
    player.start('e', {});
    expect(text()).toBe(EMPTY_NODE_TEXT);
  });

  it('finishes a word at once on Jump to End, then shows the rest without delay up to the next click wait', () => {
    const { player, text } = setUp({ a: 'abcdefgh [Pause(5)] more words [AwaitClick()] after' });
    player.start('a', {});
    vi.advanceTimersByTime(60);
    player.jumpToEnd();
    expect([text(), player.screen.state]).toEqual(['abcdefgh  more words ', 'awaitingClick']);
  });

  it('sets only variables the preview has; a for loop makes its own', () => {
    const { player, text } = setUp({ a: '{set($score, 5)}{set($other, 1)}{for ($i in 3)\n{set($i, 9)}\n}{print($score)}{print($i)}' });
    const variables: Record<string, unknown> = { score: 0 };
    player.start('a', variables);
    vi.runAllTimers();
    expect([variables, text()]).toEqual([{ score: 5, i: 9 }, '59']);
  });

  it('reaches no page global from an expression', () => {
    const { player, text } = setUp({ a: '{print(localStorage.clear())}{print(window)}ok' });
    const clear = vi.fn();
    vi.stubGlobal('localStorage', { clear });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    player.start('a', {});
    vi.runAllTimers();
    expect([clear.mock.calls.length, text()]).toEqual([0, 'ok']);
    warn.mockRestore();
    vi.unstubAllGlobals();
  });
});

describe('preview pages and styles', () => {
  it('replays and rewinds a page from the variables it started with, leaving the project\'s alone', () => {
    const project = { score: 0 };
    const pages = createPageSnapshots(project);
    const first = pages.startPage(1);
    first.score = 1;
    const second = pages.startPage(2);
    expect(second.score).toBe(1);
    second.score = 2;
    pages.restoreNext();
    expect(pages.startPage(2).score).toBe(1);
    pages.restoreNext();
    expect(pages.startPage(1).score).toBe(0);
    expect(project).toEqual({ score: 0 });
  });

  it('keeps hostile style text inside the preview', () => {
    const css = revealerStyleText([
      { key: 'shout', font: 'Nova Mono', css: ['color: red', 'x: y } body { display: none'], groups: [{ selector: ':hover, body', css: ['color: blue'] }], animations: [{ key: 'pulse', animation: '0% { opacity: 0 } }  body { x: y' }, { key: 'ok', animation: 'from { opacity: 0 } to { opacity: 1 }' }] },
    ]);
    expect(css).toBe([
      ".story-preview-text .revealer-shout { font-family: 'Nova Mono', serif; color: red; }",
      '.story-preview-text .revealer-shout:hover, .story-preview-text body { color: blue; }',
      '@keyframes ok { from { opacity: 0 } to { opacity: 1 } }',
    ].join('\n'));
  });
});
