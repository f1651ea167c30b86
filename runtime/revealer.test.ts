// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';

// The Revealer as the game page runs it: the classic script evaluated with the page globals
// it uses stubbed, loading its markup module through a real dynamic import.

const here = dirname(fileURLToPath(import.meta.url));
const revealerPath = join(here, 'revealer.js');
const markupUrl = pathToFileURL(join(here, 'revealerMarkup.js')).href;
const chapterFixture = JSON.parse(readFileSync(join(here, '../tests/fixtures/revealer/meeting.kvcp'), 'utf8'));
const GLOBAL_NAMES = ['Store', 'Assets', 'SceneManager', 'AudioManager', 'log', 'logWarning', 'logError'] as const;

type Handler = (event: RevealerEvent) => unknown;
interface RevealerEvent { name: string; args: string[]; kwargs: Record<string, string>; char?: string; options?: { id: string; text: string }[] }
interface RevealControl { promise: Promise<void>; skip(): void; stop(): void; pause(): void; resume(): void; isPaused(): boolean }
interface ChapterRecord { id: string; nodes: { id: string; content: string; isStartNode?: boolean }[] }
interface RevealerApi {
  Init(element: HTMLElement, options?: { container?: HTMLElement; speed?: number; variables?: Record<string, unknown> }): void;
  Register(name: string, handler: Handler | null): void;
  Unregister(name: string, handler: Handler): void;
  unregisterAll(name: string): void;
  StartRevealChapter(chapter: ChapterRecord | string | null): Promise<RevealControl | undefined>;
  StartRevealChapterByID(key: string): Promise<RevealControl | undefined>;
  StartRevealChapterByPath(url: string): Promise<RevealControl | undefined>;
  RevealNode(id: string): RevealControl | undefined;
  Pause(): void;
  Unpause(): void;
  IsPaused(): boolean;
  Tokenise(source: string): { type: string; value: unknown }[];
  ProcessLogic(tokens: unknown[], ref: { value: Record<string, unknown> }): { type: string; value: unknown }[];
}

function stubGlobals() {
  const variables: Record<string, unknown> = {};
  const logged = { log: [] as unknown[][], warn: [] as unknown[][], error: [] as unknown[][] };
  return {
    variables,
    logged,
    Store: {
      // As the game's Store: reading an unknown name creates it with the default.
      Get: vi.fn((key: string, defaultValue?: unknown) => {
        if (!(key in variables)) variables[key] = defaultValue;
        return variables[key];
      }),
      Set: vi.fn((key: string, value: unknown) => { variables[key] = value; }),
      GetState: () => ({ ...variables, paused: false }),
      _peek: (key: string) => (Object.hasOwn(variables, key) ? variables[key] : undefined),
    },
    Assets: { LoadFile: vi.fn(), LodeFileFromURL: vi.fn() },
    SceneManager: { SwitchScene: vi.fn(async () => {}) },
    AudioManager: {
      PlayMusic: vi.fn(), StopMusic: vi.fn(), PlayAmbient: vi.fn(), StopAmbient: vi.fn(),
      PlaySFX: vi.fn(async () => {}), PlayVoice: vi.fn(async () => {}),
    },
    log: (...args: unknown[]) => { logged.log.push(args); },
    logWarning: (...args: unknown[]) => { logged.warn.push(args); },
    logError: (...args: unknown[]) => { logged.error.push(args); },
  };
}
type Globals = ReturnType<typeof stubGlobals>;

const nativeImport = new vm.Script('(url) => import(url)', {
  importModuleDynamically: vm.constants.USE_MAIN_CONTEXT_DEFAULT_LOADER,
}).runInThisContext() as (url: string) => Promise<unknown>;

function evaluateRevealer(globals: Globals): RevealerApi {
  const source = `(function (${GLOBAL_NAMES.join(', ')}) {\n${readFileSync(revealerPath, 'utf8')}\nreturn Revealer;\n})`;
  const script = new vm.Script(source, { filename: revealerPath, importModuleDynamically: vm.constants.USE_MAIN_CONTEXT_DEFAULT_LOADER });
  Object.defineProperty(document, 'currentScript', { configurable: true, value: { src: pathToFileURL(revealerPath).href } });
  try {
    return script.runInThisContext()(...GLOBAL_NAMES.map((name) => globals[name]));
  } finally {
    delete (document as unknown as Record<string, unknown>).currentScript;
  }
}

async function loadRevealer(globals: Globals): Promise<RevealerApi> {
  const revealer = evaluateRevealer(globals);
  await nativeImport(markupUrl);
  await new Promise((resolve) => setImmediate(resolve));
  return revealer;
}

function page() {
  document.body.replaceChildren();
  const container = document.createElement('div');
  const text = document.createElement('div');
  container.append(text);
  document.body.append(container);
  return { container, text };
}

const LIFECYCLE = ['NodeStart', 'SectionStart', 'SectionEnd', 'WaitingForClick', 'OnTextCharPlace', 'NodeEnd', 'OptionsReady'];

function recordEvents(revealer: RevealerApi, names: string[] = LIFECYCLE) {
  const events: string[] = [];
  const start = Date.now();
  for (const name of names) {
    revealer.Register(name, (e) => {
      const detail = e.char ?? (e.options ? JSON.stringify(e.options) : e.args.length || Object.keys(e.kwargs).length ? JSON.stringify([e.args, e.kwargs]) : '');
      events.push(`${Date.now() - start} ${name}${detail ? ' ' + detail : ''}`);
    });
  }
  return events;
}

// The text a reader sees: the hidden rest of a word being revealed does not count.
function visibleText(node: Node): string {
  if (node.nodeType === 3) return node.textContent ?? '';
  if ((node as HTMLElement).style?.visibility === 'hidden') return '';
  return Array.from(node.childNodes).map(visibleText).join('');
}

function chapterOf(content: string, more: { id: string; content: string }[] = []): ChapterRecord {
  return { id: 'test', nodes: [{ id: 'n', content, isStartNode: true }, ...more] };
}

describe('Revealer', () => {
  let globals: Globals;
  let revealer: RevealerApi;
  let dom: ReturnType<typeof page>;

  beforeEach(async () => {
    globals = stubGlobals();
    revealer = await loadRevealer(globals);
    dom = page();
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  async function start(content: string, options: Parameters<RevealerApi['Init']>[1] = {}, more: { id: string; content: string }[] = []) {
    revealer.Init(dom.text, { container: dom.container, ...options });
    const control = await revealer.StartRevealChapter(chapterOf(content, more));
    if (!control) throw new Error('no reveal');
    return control;
  }

  it('reveals the fixture chapter with its events in order and on time', async () => {
    const events = recordEvents(revealer, [...LIFECYCLE, 'SetCharacter']);
    revealer.Register('SetCharacter', () => { setTimeout(() => revealer.Unpause(), 100); });
    revealer.Init(dom.text, { container: dom.container, speed: 10 });
    const control = await revealer.StartRevealChapter(chapterFixture);

    await vi.advanceTimersByTimeAsync(105);
    expect(dom.text.textContent).toBe('Hi'); // the wrapper holds the word at full width
    expect(dom.text.querySelector('span span')?.textContent).toBe('');
    await vi.advanceTimersByTimeAsync(895);
    expect(dom.text.textContent).toBe('Hi you.');
    dom.container.click();
    await vi.advanceTimersByTimeAsync(100);
    await control!.promise;

    expect(events).toEqual([
      '0 NodeStart', '0 SectionStart', '0 SetCharacter [["elara"],{"variant":"serious"}]',
      '100 OnTextCharPlace H', '110 OnTextCharPlace i',
      '620 OnTextCharPlace y', '630 OnTextCharPlace o', '640 OnTextCharPlace u', '650 OnTextCharPlace .',
      '660 SectionEnd', '660 WaitingForClick',
      '1000 SectionStart', '1000 OnTextCharPlace G', '1010 OnTextCharPlace o',
      '1020 SectionEnd', '1020 NodeEnd', '1020 OptionsReady [{"id":"fight","text":"Fight, then run"},{"id":"flee","text":"flee"}]',
    ]);
    expect(dom.text.classList.contains('style-base')).toBe(true);
    expect(dom.text.innerHTML).toBe('Hi you.<span class="style-link" style="display: inline-block;" data-args="fight">Go</span>');
  });

  it('follows a link: the linked node runs its logic before it shows', async () => {
    await start('<link next>Go</link>', { speed: 10 }, [{ id: 'next', content: '{set($went, true)}Gone' }]);
    await vi.advanceTimersByTimeAsync(100);
    const events = recordEvents(revealer, ['NodeStart', 'NodeEnd']);
    (dom.text.querySelector('.style-link') as HTMLElement).click();
    expect(globals.Store.Set).toHaveBeenCalledWith('went', true);
    expect(dom.text.textContent).toBe('');
    await vi.advanceTimersByTimeAsync(100);
    expect(dom.text.textContent).toBe('Gone');
    expect(events).toEqual(['0 NodeStart', '40 NodeEnd']);
  });

  it('skips to the next click wait on a click, and the next click ends the wait', async () => {
    const control = await start('Hello there [Pause(5)]friend[AwaitClick]again');
    await vi.advanceTimersByTimeAsync(45);
    dom.container.click();
    await vi.advanceTimersByTimeAsync(0);
    expect(dom.text.textContent).toBe('Hello there friend');
    dom.container.click();
    await vi.advanceTimersByTimeAsync(30);
    expect(visibleText(dom.text)).toBe('Hello there frienda');
    await vi.advanceTimersByTimeAsync(200);
    await control.promise;
    expect(dom.text.textContent).toBe('Hello there friendagain');
  });

  it.each<[string, number]>([
    ['[Pause(0)]', 1000], ['[Pause(0.25)]', 250], ['[Pause]', 1000], ['[Pause(soon)]', 1000], ['[Pause(2)]', 2000],
    ['[TextSpeed(2)]', 15], ['[TextSpeed(0.5)]', 60], ['[TextSpeed(0)]', 30], ['[TextSpeed(fast)]', 30],
  ])('%s waits %i ms before the next character', async (markup, ms) => {
    const events = recordEvents(revealer, ['OnTextCharPlace']);
    await start(`${markup}ab`);
    await vi.advanceTimersByTimeAsync(5000);
    const isPause = markup.startsWith('[Pause');
    expect(events).toEqual(isPause ? [`${ms} OnTextCharPlace a`, `${ms + 30} OnTextCharPlace b`] : ['0 OnTextCharPlace a', `${ms} OnTextCharPlace b`]);
  });

  it('does not wait at a Pause after a skip', async () => {
    const control = await start('a [Pause(3)]b');
    await vi.advanceTimersByTimeAsync(1);
    control.skip();
    await vi.advanceTimersByTimeAsync(0);
    await control.promise;
    expect(dom.text.textContent).toBe('a b');
  });

  it('reaches the audio and scene managers', async () => {
    const { AudioManager: audio, SceneManager: scenes } = globals;
    await start('[Music(theme)][Music(battle, 2)][Music(calm, soon)][StopMusic][StopMusic(3)][Ambient(rain, 0.5)][StopAmbient]'
      + '[SFX(click)][Voice(line1)][SwitchScene(menu)][SwitchScene("end", 2, 0)][Music][SFX][Voice][Ambient][SwitchScene]');
    await vi.advanceTimersByTimeAsync(10);
    expect(audio.PlayMusic.mock.calls).toEqual([['theme', 1], ['battle', 2], ['calm', 1]]);
    expect(audio.StopMusic.mock.calls).toEqual([[1], [3]]);
    expect(audio.PlayAmbient.mock.calls).toEqual([['rain', 0.5]]);
    expect(audio.StopAmbient.mock.calls).toEqual([[1]]);
    expect(audio.PlaySFX.mock.calls).toEqual([['click']]);
    expect(audio.PlayVoice.mock.calls).toEqual([['line1']]);
    expect(scenes.SwitchScene.mock.calls).toEqual([['menu', undefined, undefined], ['end', 2, 0]]);
    expect(globals.logged.error.map((e) => e[0])).toEqual([
      'No audio key provided for Music action.', 'No audio key provided for SFX action.', 'No audio key provided for Voice action.',
      'No audio key provided for Ambient action.', 'No scene name provided for SwitchScene action.',
    ]);
    expect(globals.logged.warn[0][0]).toContain('Music: fade "soon" is not a number');
  });

  it('holds the reveal after a character action until Unpause', async () => {
    const events = recordEvents(revealer, ['OnTextCharPlace', 'UnsetCharacter']);
    await start('[UnsetCharacter(elara)]\nHello');
    await vi.advanceTimersByTimeAsync(500);
    expect(revealer.IsPaused()).toBe(true);
    expect(dom.text.textContent).toBe('');
    revealer.Unpause();
    await vi.advanceTimersByTimeAsync(500);
    expect(dom.text.innerHTML).toBe('Hello');
    expect(events.slice(0, 2)).toEqual(['0 UnsetCharacter [["elara"],{}]', '500 OnTextCharPlace H']);
  });

  it.each(['SetCharacter', 'UnsetCharacter', 'UnsetCharacterAll'])('goes on past %s when no handler is registered, warning once', async (name) => {
    const control = await start(`[${name}(mira)]Hi [${name}(mira)]there`);
    await vi.advanceTimersByTimeAsync(1000);
    await control.promise;
    expect(revealer.IsPaused()).toBe(false);
    expect(dom.text.textContent).toBe('Hi there');
    expect(globals.logged.warn).toEqual([[`Revealer: no handler registered for ${name}, so the reveal goes on without waiting for Unpause`]]);
  });

  it('does not wait for custom action handlers', async () => {
    const seen: RevealerEvent[] = [];
    revealer.Register('Shake', (e) => { seen.push(e); return new Promise(() => {}); });
    const control = await start('[Shake(3, hard=yes)]ok');
    await vi.advanceTimersByTimeAsync(100);
    await control.promise;
    expect(seen).toEqual([{ name: 'Shake', args: ['3'], kwargs: { hard: 'yes' } }]);
    expect(dom.text.textContent).toBe('ok');
  });

  it('stop() finishes the node at once with the options collected so far', async () => {
    const events = recordEvents(revealer, ['SectionEnd', 'WaitingForClick', 'NodeEnd', 'OptionsReady']);
    const control = await start('[LinkOption(a, A)]x[AwaitClick][LinkOption(b)]y');
    await vi.advanceTimersByTimeAsync(100);
    revealer.Pause();
    control.stop();
    await vi.advanceTimersByTimeAsync(0);
    await control.promise;
    expect(events).toEqual(['30 SectionEnd', '30 WaitingForClick', '100 SectionEnd', '100 NodeEnd', '100 OptionsReady [{"id":"a","text":"A"}]']);
    expect(revealer.IsPaused()).toBe(false);
    expect(dom.text.textContent).toBe('x');
  });

  it('pause() cuts the character delay short and resume() goes on', async () => {
    const events = recordEvents(revealer, ['OnTextCharPlace']);
    const control = await start('abc');
    await vi.advanceTimersByTimeAsync(10);
    control.pause();
    expect(control.isPaused()).toBe(true);
    await vi.advanceTimersByTimeAsync(1000);
    expect(events).toEqual(['0 OnTextCharPlace a']);
    control.resume();
    await vi.advanceTimersByTimeAsync(1000);
    expect(events).toEqual(['0 OnTextCharPlace a', '1010 OnTextCharPlace b', '1040 OnTextCharPlace c']);
  });

  it('keeps one click listener when Init is called again on the same container', async () => {
    revealer.Init(dom.text, { container: dom.container });
    await start('a[AwaitClick]bcdef[AwaitClick]g');
    await vi.advanceTimersByTimeAsync(100);
    dom.container.click();
    await vi.advanceTimersByTimeAsync(40);
    // A second listener would have skipped the section the first one released.
    expect(visibleText(dom.text)).toBe('ab');
  });

  it('reads a story variable named paused, not the game\'s pause flag', async () => {
    globals.variables.paused = 'by the story';
    await start('{$paused}');
    await vi.advanceTimersByTimeAsync(500);
    expect(visibleText(dom.text)).toBe('by the story');
  });

  it('keeps the reveal on the page when the logic of the next node fails, with a warning', async () => {
    const events = recordEvents(revealer, ['NodeStart']);
    await start('first node stays', {}, [{ id: 'broken', content: '{set($x, 1)}never shown' }]);
    await vi.advanceTimersByTimeAsync(1000);
    globals.Store.Set.mockImplementation(() => { throw new Error('listener broke'); });
    expect(revealer.RevealNode('broken')).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1000);
    expect(visibleText(dom.text)).toBe('first node stays');
    expect(events).toHaveLength(1);
    expect(globals.logged.warn.map((w) => String(w[0]))).toContain('[Revealer] The logic of node "broken" failed:');
  });

  it('reading a variable never set does not create it', async () => {
    await start('{$coins}{if ($coins)\nrich}{print($coins + 1)}');
    await vi.advanceTimersByTimeAsync(100);
    expect('coins' in globals.variables).toBe(false);
    expect(globals.Store.Get('coins', 5)).toBe(5);
    expect(visibleText(dom.text)).toBe('NaN');
  });

  it('prints local variables before game variables and sets game variables', async () => {
    globals.variables.x = 5;
    const variables: Record<string, unknown> = { x: 1 };
    await start('{$x}{set($x, 7)}{for ($i in 2)\n{$i}}', { variables });
    await vi.advanceTimersByTimeAsync(200);
    expect(dom.text.textContent).toBe('101');
    expect(globals.variables.x).toBe(7);
    expect(variables).toEqual({ x: 1, i: 1 });
  });

  it('closes the innermost span whatever its name and reopens open spans after ClickClear', async () => {
    await start('<b>bold <i>both</b> plain</i> out');
    await vi.advanceTimersByTimeAsync(1000);
    expect(dom.text.innerHTML).toBe('<span class="style-b" style="display: inline-block;">bold <span class="style-i" style="display: inline-block;">both</span> plain</span> out');
    await start('<shout loud now>one[ClickClear]two</shout>');
    await vi.advanceTimersByTimeAsync(1000);
    dom.container.click();
    await vi.advanceTimersByTimeAsync(1000);
    expect(dom.text.innerHTML).toBe('<span class="style-shout" style="display: inline-block;" data-args="loud now">two</span>');
  });

  it('an empty node still goes through its lifecycle', async () => {
    const events = recordEvents(revealer);
    const control = await start('');
    await vi.advanceTimersByTimeAsync(0);
    await control.promise;
    expect(events).toEqual(['0 NodeStart', '0 SectionStart', '0 SectionEnd', '0 NodeEnd']);
  });

  it('AutoLink finishes the current node, then starts the target', async () => {
    const events = recordEvents(revealer, ['NodeStart', 'NodeEnd', 'OptionsReady']);
    await start('[LinkOption(x)]a[AutoLink(next)]never', {}, [{ id: 'next', content: 'b' }]);
    await vi.advanceTimersByTimeAsync(200);
    // Only the order: the fake clock moves a zero-delay timer set inside a timer by 1 ms.
    expect(events.map((e) => e.split(' ')[1])).toEqual(['NodeStart', 'NodeEnd', 'OptionsReady', 'NodeStart', 'NodeEnd']);
    expect(dom.text.textContent).toBe('b');
  });

  it('runs handlers in order, awaited, and reports faulty ones', async () => {
    const order: string[] = [];
    const second = async () => { order.push('second'); };
    revealer.Register('NodeStart', async () => { await new Promise((r) => setTimeout(r, 50)); order.push('first'); });
    revealer.Register('NodeStart', second);
    revealer.Register('NodeStart', second);
    revealer.Register('NodeStart', null);
    revealer.Register('NodeStart', () => { throw new Error('boom'); });
    revealer.Register('SectionStart', () => { order.push('section'); });
    revealer.Register('NodeEnd', () => { order.push('end'); });
    revealer.Unregister('NodeStart', second);
    revealer.unregisterAll('NodeEnd');
    const control = await start('');
    await vi.advanceTimersByTimeAsync(100);
    await control.promise;
    expect(order).toEqual(['first', 'section']);
    expect(globals.logged.warn).toContainEqual(['Revealer: null handler for', 'NodeStart']);
    expect(globals.logged.error.some((e) => e[1] === 'NodeStart')).toBe(true);
  });

  it('loads chapters by key and by path, and reports what it cannot reveal', async () => {
    revealer.Init(dom.text, { container: dom.container });
    globals.Assets.LoadFile.mockResolvedValueOnce(chapterOf('by key'));
    expect(await revealer.StartRevealChapter('intro')).toBeDefined();
    expect(globals.Assets.LoadFile).toHaveBeenCalledWith('intro', 'chapter');

    globals.Assets.LodeFileFromURL.mockResolvedValueOnce(chapterOf('by path'));
    expect(await revealer.StartRevealChapterByPath('assets/Chapters/Intro.kvcp')).toBeDefined();
    expect(globals.Assets.LodeFileFromURL).toHaveBeenCalledWith('assets/Chapters/Intro.kvcp');

    globals.Assets.LoadFile.mockRejectedValueOnce(new Error('404'));
    expect(await revealer.StartRevealChapterByID('lost')).toBeUndefined();
    expect(revealer.RevealNode('n')).toBeUndefined();
    expect(await revealer.StartRevealChapter({ id: 'open', nodes: [{ id: 'a', content: '' }] })).toBeUndefined();
    expect(await revealer.StartRevealChapter(null)).toBeUndefined();
    expect(globals.logged.error.map((e) => e[0])).toEqual([
      '[Revealer] Chapter "lost" failed to load:', '[Revealer] Chapter "undefined" not provided.',
      '[Revealer] Node "n" not found.', '[Revealer] Chapter "open" has no start node.', '[Revealer] Chapter "null" not provided.',
    ]);
  });

  it('offers the lexer and the logic expansion', () => {
    expect(revealer.Tokenise('a {$v}')).toEqual([
      { type: 'word', value: 'a' }, { type: 'space', value: ' ' }, { type: 'logic', value: { kind: 'print', expr: '$v' } },
    ]);
    const ref = { value: { v: 'x' } };
    expect(revealer.ProcessLogic(revealer.Tokenise('{$v}'), ref)).toEqual([{ type: 'word', value: 'x' }]);
  });
});

describe('Revealer before its markup module has arrived', () => {
  it('reveals a node asked for at once, after the module loads', async () => {
    const globals = stubGlobals();
    const revealer = evaluateRevealer(globals);
    const dom = page();
    revealer.Init(dom.text, { container: dom.container, speed: 1 });
    const control = await revealer.StartRevealChapter(chapterOf('{set($ready, 1)}Early'));
    expect(control).toBeDefined();
    await control!.promise;
    expect(dom.text.textContent).toBe('Early');
    expect(globals.variables.ready).toBe(1);
  });
});
