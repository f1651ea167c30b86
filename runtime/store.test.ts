import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { loadRuntime, type RuntimeWindow } from '../tests/support/runtime';
import { protoSafeJson } from '../editor/codeText';

interface StoreApi {
  Get(key: string, defaultValue?: unknown): unknown;
  Set(key: string, value: unknown): void;
  Register(key: string, handle: (value: unknown, old: unknown) => void): void;
  Unregister(key: string, handle: (value: unknown, old: unknown) => void): void;
  GetState(): Record<string, unknown>;
  SetState(data: Record<string, unknown>): void;
  _peek(key: string): unknown;
}

interface AssetsApi {
  Get(key: string, kind?: string): unknown;
  GetAll(kind: string): unknown[];
  GetImage(name: string): { url: string; e: unknown } | null;
  GetChapter(key: string): { url: string; e: unknown } | null;
  GetCharacter(key: string): unknown;
  GetVariant(key: string, variant: string): unknown;
  Register(name: string, kind: string, data: unknown): void;
  LoadFile(key: string, kind: string): Promise<unknown>;
  LodeFileFromURL(url: string): Promise<unknown>;
}

interface LoggerApi {
  Register(fn: (level: string, args: unknown[]) => void): void;
  Unregister(fn: (level: string, args: unknown[]) => void): void;
}

const MANIFEST = [
  { key: 'door', name: 'door.png', path: 'assets/images/door.png', kind: 'image' },
  { key: 'door', name: 'door.mp3', path: 'assets/audio/sfx/door.mp3', kind: 'audio', type: 'sfx' },
  { key: 'intro', name: 'intro.kvcp', path: 'assets/chapters/intro.kvcp', kind: 'chapter' },
  { key: 'gone', name: 'gone.kvcp', path: 'assets/chapters/gone.kvcp', kind: 'chapter' },
];

const CHARACTERS = {
  ada: { key: 'ada', name: 'Ada', variants: { happy: { image: 'assets/images/ada_happy.png', properties: {} } } },
};

let page: RuntimeWindow | undefined;

function open(options: Parameters<typeof loadRuntime>[0] = {}): RuntimeWindow {
  page = loadRuntime({
    scripts: ['store.js'],
    ...options,
    tokens: {
      ASSET_MANIFEST: JSON.stringify(MANIFEST, null, 2),
      CHARACTER_REGISTRY: JSON.stringify(CHARACTERS, null, 2),
      DEFAULT_VARIABLES: JSON.stringify({ coins: 3, name: 'Ada' }, null, 2),
      ...options.tokens,
    },
  });
  return page;
}

beforeEach(() => { vi.useFakeTimers(); });
afterEach(async () => {
  await page?.close();
  page = undefined;
  vi.useRealTimers();
});

describe('Store', () => {
  it('starts from the default variables and creates a variable on first Get', () => {
    const store = open().run<StoreApi>('Store');
    expect(store.Get('coins')).toBe(3);
    expect(store.Get('gems', 0)).toBe(0);
    store.Set('gems', 2);
    expect(store.Get('gems', 9)).toBe(2);
    expect(store.GetState()).toMatchObject({ coins: 3, name: 'Ada', gems: 2, paused: false });
  });

  it('calls handlers synchronously in order, with the new value standing in for a missing old one', () => {
    const store = open().run<StoreApi>('Store');
    const calls: unknown[][] = [];
    const first = (value: unknown, old: unknown) => calls.push(['first', value, old]);
    const second = (value: unknown, old: unknown) => calls.push(['second', value, old]);
    store.Register('lives', first);
    store.Register('lives', second);
    store.Set('lives', 5);
    expect(calls).toEqual([['first', 5, 5], ['second', 5, 5]]);
    store.Unregister('lives', first);
    store.Set('lives', 4);
    expect(calls.slice(2)).toEqual([['second', 4, 5]]);
  });

  it('SetState keeps variables missing from the snapshot and takes paused from it', () => {
    const store = open().run<StoreApi>('Store');
    store.Set('gems', 7);
    const listener = vi.fn();
    store.Register('coins', listener);
    store.SetState({ coins: 10, paused: true });
    expect(store.GetState()).toMatchObject({ coins: 10, gems: 7, name: 'Ada', paused: true });
    store.SetState({ coins: 11 });
    expect(store.GetState().paused).toBe(false);
    expect(listener).not.toHaveBeenCalled();
  });

  it.each(['__proto__', 'constructor', 'toString', 'hasOwnProperty'])('keeps %s an ordinary variable, from the defaults to a save and back', (name) => {
    const runtime = open({ tokens: { DEFAULT_VARIABLES: protoSafeJson(JSON.stringify({ [name]: { gold: 1 } }, null, 2)) } });
    const store = runtime.run<StoreApi>('Store');
    expect(store.Get(name)).toEqual({ gold: 1 });
    store.Set(name, 'plain');
    expect(store.Get(name, 'unused')).toBe('plain');
    const saved = JSON.parse(JSON.stringify(store.GetState())) as Record<string, unknown>;
    expect(Object.getOwnPropertyDescriptor(saved, name)?.value).toBe('plain');
    store.Set(name, 'changed');
    store.SetState(saved);
    expect(store.Get(name)).toBe('plain');
    expect(runtime.run('Object.getPrototypeOf(Store.GetState()) === Object.prototype && typeof ({}).toString')).toBe('function');
  });

  it('reads a variable named paused without the game\'s pause flag standing in for it', () => {
    const store = open().run<StoreApi>('Store');
    expect(store._peek('paused')).toBeUndefined();
    store.Set('paused', 'story');
    store.SetState({ paused: false });
    expect(store._peek('paused')).toBe(false);
    store.Set('paused', 'story');
    expect(store._peek('paused')).toBe('story');
    expect(store.GetState().paused).toBe(false);
    expect(store._peek('missing')).toBeUndefined();
    expect(store.GetState()).not.toHaveProperty('missing');
  });

  it('calls every listener though one throws, and logs the failure', () => {
    const runtime = open();
    const store = runtime.run<StoreApi>('Store');
    const after = vi.fn();
    store.Register('scene', () => { throw new Error('listener broke'); });
    store.Register('scene', after);
    expect(() => store.Set('scene', 'next')).not.toThrow();
    expect(after).toHaveBeenCalledWith('next', 'next');
    expect(runtime.console.find((entry) => entry.level === 'error')?.args).toContainEqual('Store: a listener failed:');
  });

  it('logs every Set through log', () => {
    const runtime = open();
    runtime.run<StoreApi>('Store').Set('coins', 4);
    expect(runtime.console.at(-1)?.args.slice(-4)).toEqual(['Store set:', 'coins', '=', 4]);
  });
});

describe('Logger', () => {
  it('prefixes the caller file and line and tells listeners the bare arguments', () => {
    const runtime = open();
    const seen: unknown[][] = [];
    const listener = (level: string, args: unknown[]) => seen.push([level, ...args]);
    runtime.run<LoggerApi>('Logger').Register(listener);
    runtime.run('\n\nlog("hello", 1);\nlogWarning("careful");\nlogError("broken");', 'assets/scenes/intro.js');
    expect(runtime.console.map((entry) => [entry.level, ...entry.args])).toEqual([
      ['log', '[intro.js:3]', 'hello', 1],
      ['warn', '[intro.js:4]', 'careful'],
      ['error', '[intro.js:5]', 'broken'],
    ]);
    expect(seen).toEqual([['log', 'hello', 1], ['warn', 'careful'], ['error', 'broken']]);
    runtime.run<LoggerApi>('Logger').Unregister(listener);
    runtime.run<LoggerApi>('Logger').Unregister(() => {});
    runtime.run('log("again")');
    expect(seen).toHaveLength(3);
  });

  it('survives a listener that always throws: one report through logError, the rest to the console', () => {
    const runtime = open();
    const seen: unknown[] = [];
    runtime.run<LoggerApi>('Logger').Register(() => { throw new Error('listener broke'); });
    runtime.run<LoggerApi>('Logger').Register((_level, args) => seen.push(args[0]));
    expect(() => runtime.run('log("hello")')).not.toThrow();
    expect(seen).toEqual(['Logger: a listener failed:', 'hello']);
    const errors = runtime.console.filter((entry) => entry.level === 'error');
    expect(errors).toHaveLength(2);
    expect(errors.every((entry) => entry.args.includes('Logger: a listener failed:'))).toBe(true);
  });

  it('writes only the arguments when no frame outside store.js is found', () => {
    const runtime = open();
    runtime.run('Error = class extends Error { constructor() { super(); this.stack = "Error\\n    at log (store.js:10:3)"; } };');
    runtime.run('log("bare")');
    expect(runtime.console.at(-1)?.args).toEqual(['bare']);
  });
});

describe('Assets', () => {
  it.each([
    ['door', undefined, 'assets/images/door.png'],
    ['door.mp3', undefined, 'assets/audio/sfx/door.mp3'],
    ['door', 'audio', 'assets/audio/sfx/door.mp3'],
    ['door.png', 'audio', null],
    ['nothing', undefined, null],
  ])('Get(%s, %s) finds %s', (key, kind, path) => {
    const assets = open().run<AssetsApi>('Assets');
    const entry = assets.Get(key, kind) as { path: string } | null;
    expect(entry?.path ?? null).toBe(path);
  });

  it('prefers a run-time registration of the same name and kind', () => {
    const assets = open().run<AssetsApi>('Assets');
    const data = { path: 'blob:door' };
    assets.Register('door', 'image', data);
    expect(assets.Get('door', 'image')).toBe(data);
    expect((assets.Get('door') as { path: string }).path).toBe('assets/images/door.png');
    expect(assets.GetAll('chapter').map((e) => (e as { key: string }).key)).toEqual(['intro', 'gone']);
  });

  it('wraps found entries and warns on the console (not through Logger) for missing ones', () => {
    const runtime = open();
    const assets = runtime.run<AssetsApi>('Assets');
    const seen = vi.fn();
    runtime.run<LoggerApi>('Logger').Register(seen);
    expect(assets.GetImage('door')).toEqual({ url: 'assets/images/door.png', e: MANIFEST[0] });
    expect(assets.GetImage('window')).toBeNull();
    expect(assets.GetChapter('outro')).toBeNull();
    expect(runtime.console.map((entry) => entry.args.join(' '))).toEqual([
      'Assets: image "window" not found',
      'Assets: chapter "outro" not found',
    ]);
    expect(seen).not.toHaveBeenCalled();
  });

  it('looks up characters and their variants', () => {
    const assets = open().run<AssetsApi>('Assets');
    expect(assets.GetCharacter('ada')).toEqual(CHARACTERS.ada);
    expect(assets.GetVariant('ada', 'happy')).toEqual(CHARACTERS.ada.variants.happy);
    expect(assets.GetVariant('ada', 'sad')).toBeNull();
    expect(assets.GetVariant('bob', 'happy')).toBeNull();
    expect(assets.GetCharacter('toString')).toBeNull();
  });

  describe('file loads', () => {
    let folder: string;
    beforeEach(async () => {
      folder = await mkdtemp(join(tmpdir(), 'korvel-assets-'));
      await mkdir(join(folder, 'assets/chapters/my_story'), { recursive: true });
      await writeFile(join(folder, 'assets/chapters/intro.kvcp'), '{"id":"intro"}');
      await writeFile(join(folder, 'assets/chapters/my_story.kvcp'), '{"id":"my story"}');
    });
    afterEach(async () => { await rm(folder, { recursive: true, force: true }); });

    function countingFetch(runtime: RuntimeWindow): string[] {
      const urls: string[] = [];
      const realFetch = runtime.window.fetch.bind(runtime.window);
      (runtime.window as unknown as { fetch: typeof fetch }).fetch = ((url: string) => {
        urls.push(String(url));
        return realFetch(url);
      }) as unknown as typeof fetch;
      return urls;
    }

    it('shares one fetch between concurrent loads and retries after a failure', async () => {
      const runtime = open({ folder });
      const urls = countingFetch(runtime);
      const assets = runtime.run<AssetsApi>('Assets');
      const [a, b] = await Promise.all([assets.LoadFile('intro', 'chapter'), assets.LoadFile('intro', 'chapter')]);
      expect(a).toEqual({ id: 'intro' });
      expect(b).toBe(a);
      await expect(assets.LoadFile('gone', 'chapter')).rejects.toThrow('HTTP 404 loading "assets/chapters/gone.kvcp"');
      await expect(assets.LoadFile('gone', 'chapter')).rejects.toThrow('HTTP 404');
      expect(urls).toEqual(['assets/chapters/intro.kvcp', 'assets/chapters/gone.kvcp', 'assets/chapters/gone.kvcp']);
    });

    it('rejects a key the manifest lacks without caching or fetching', async () => {
      const runtime = open({ folder });
      const urls = countingFetch(runtime);
      await expect(runtime.run<AssetsApi>('Assets').LoadFile('outro', 'chapter'))
        .rejects.toThrow('Asset "outro" (chapter) not found in manifest');
      expect(urls).toEqual([]);
    });

    it.each([
      ['assets/Chapters/My Story.kvcp', 'assets/chapters/my_story.kvcp'],
      ['assets\\Chapters\\Intro.kvcp', 'assets/chapters/intro.kvcp'],
      ['https://Example.test/Data/A File.json', 'https://Example.test/Data/A File.json'],
      ['HTTP://Example.test/B.json', 'HTTP://Example.test/B.json'],
      ['data:application/json,{"A":1}', 'data:application/json,{"A":1}'],
    ])('LodeFileFromURL(%s) fetches %s', async (url, fetched) => {
      const runtime = open({ folder });
      const urls: string[] = [];
      (runtime.window as unknown as { fetch: typeof fetch }).fetch = ((u: string) => {
        urls.push(String(u));
        return Promise.resolve(new Response('{"ok":true}'));
      }) as typeof fetch;
      await expect(runtime.run<AssetsApi>('Assets').LodeFileFromURL(url)).resolves.toEqual({ ok: true });
      expect(urls).toEqual([fetched]);
    });

    it('LodeFileFromURL reads a file by its game path and reports a failed answer', async () => {
      const runtime = open({ folder });
      const assets = runtime.run<AssetsApi>('Assets');
      await expect(assets.LodeFileFromURL('assets/Chapters/My Story.kvcp')).resolves.toEqual({ id: 'my story' });
      await expect(assets.LodeFileFromURL('assets/None.json')).rejects.toThrow('HTTP 404 loading "assets/none.json"');
    });
  });
});
