import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The loader's own work around the Spine player: the texture redirection map, its
// warnings and the configuration handed to the player. The player itself is replaced
// at its module boundary; the browser tests run the real one.

const created = vi.hoisted(() => [] as { container: unknown; config: Record<string, unknown> }[]);

vi.mock('@esotericsoftware/spine-player', () => ({
  SpinePlayer: class {
    container: unknown;
    config: Record<string, unknown>;
    constructor(container: unknown, config: Record<string, unknown>) {
      this.container = container;
      this.config = config;
      created.push({ container, config });
    }
  },
}));

const ATLAS = 'hero.png\nsize: 64,64\nbody\n  bounds: 0,0,64,64\n\nhero2.png\narm\n';

let atlasFetches: string[];
let warnings: unknown[][];

function serveAtlas(text: string | null, status = 200) {
  vi.stubGlobal('fetch', vi.fn(async (url: string) => {
    atlasFetches.push(url);
    if (text === null) throw new TypeError('Failed to fetch');
    return new Response(text, { status });
  }));
}

beforeEach(() => {
  created.length = 0;
  atlasFetches = [];
  warnings = [];
  vi.spyOn(console, 'warn').mockImplementation((...args: unknown[]) => { warnings.push(args); });
  serveAtlas(ATLAS);
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const { atlasDirectory, mountSpinePlayer } = await import('./spinePlayerLoader.js');
const container = { id: 'stage' } as unknown as HTMLElement;

describe('texture redirection', () => {
  it.each([
    ['assets/spine/hero.atlas', 'assets/spine/'],
    ['hero.atlas', ''],
    ['http://game.test/a/b/hero.atlas', 'http://game.test/a/b/'],
  ])('takes the directory of %s as %j', (url, directory) => {
    expect(atlasDirectory(url)).toBe(directory);
  });

  it('maps each page the player will ask for to the resolved URL, awaiting asynchronous resolvers', async () => {
    const resolved: string[] = [];
    const player = await mountSpinePlayer(container, {
      skeletonUrl: 'assets/spine/hero.json',
      atlasUrl: 'assets/spine/hero.atlas',
      resolveTextureUrl: async (name: string) => { resolved.push(name); return `assets/images/${name.replace('.png', '_tex.png')}`; },
    });
    expect(atlasFetches).toEqual(['assets/spine/hero.atlas']);
    expect(resolved).toEqual(['hero.png', 'hero2.png']);
    expect(created).toHaveLength(1);
    expect(created[0].container).toBe(container);
    expect(created[0].config.rawDataURIs).toEqual({
      'assets/spine/hero.png': 'assets/images/hero_tex.png',
      'assets/spine/hero2.png': 'assets/images/hero2_tex.png',
    });
    expect(player).toBeDefined();
  });

  it('keys pages of an atlas without a directory by the bare page name', async () => {
    await mountSpinePlayer(container, { skeletonUrl: 'hero.json', atlasUrl: 'hero.atlas', resolveTextureUrl: (name: string) => `assets/spine/${name}` });
    expect(created[0].config.rawDataURIs).toEqual({ 'hero.png': 'assets/spine/hero.png', 'hero2.png': 'assets/spine/hero2.png' });
  });

  it('warns about a page the resolver does not know and keeps the others', async () => {
    await mountSpinePlayer(container, {
      atlasUrl: 'assets/spine/hero.atlas',
      resolveTextureUrl: (name: string) => (name === 'hero2.png' ? 'x/hero2.png' : undefined),
    });
    expect(warnings).toEqual([['Spine: texture page "hero.png" not found']]);
    expect(created[0].config.rawDataURIs).toEqual({ 'assets/spine/hero2.png': 'x/hero2.png' });
  });

  it.each([
    ['the atlas cannot be fetched', () => serveAtlas(null)],
    ['the atlas answers with an error status', () => serveAtlas('<html>Not found</html>', 404)],
  ])('warns and still creates the player when %s', async (_label, setUp) => {
    setUp();
    await mountSpinePlayer(container, { atlasUrl: 'assets/spine/hero.atlas', resolveTextureUrl: (name: string) => name });
    expect(warnings).toHaveLength(1);
    expect(warnings[0][0]).toBe('Spine: failed to read atlas "assets/spine/hero.atlas"');
    expect(warnings[0][1]).toBeInstanceOf(Error);
    expect(created[0].config.rawDataURIs).toEqual({});
  });

  it('keeps the pages resolved before a resolver fails', async () => {
    await mountSpinePlayer(container, {
      atlasUrl: 'assets/spine/hero.atlas',
      resolveTextureUrl: (name: string) => { if (name === 'hero2.png') throw new Error('no manifest'); return 'x/hero.png'; },
    });
    expect(warnings.map(([text]) => text)).toEqual(['Spine: failed to read atlas "assets/spine/hero.atlas"']);
    expect(created[0].config.rawDataURIs).toEqual({ 'assets/spine/hero.png': 'x/hero.png' });
  });

  it('does not fetch the atlas without a resolver', async () => {
    await mountSpinePlayer(container, { skeletonUrl: 'a/hero.json', atlasUrl: 'a/hero.atlas' });
    expect(atlasFetches).toEqual([]);
    expect(created[0].config.rawDataURIs).toEqual({});
  });
});

describe('player configuration', () => {
  it('passes the files, hides controls and loading, is transparent, and lets further fields win', async () => {
    await mountSpinePlayer(container, {
      skeletonUrl: 'a/hero.json', atlasUrl: 'a/hero.atlas', animation: 'idle', loop: true, backgroundColor: undefined, alpha: false,
    });
    const { config } = created[0];
    expect(config).toMatchObject({ skeleton: 'a/hero.json', atlas: 'a/hero.atlas', showControls: false, showLoading: false, alpha: false, animation: 'idle' });
    expect(config).not.toHaveProperty('skeletonUrl');
    expect(config).not.toHaveProperty('resolveTextureUrl');
  });

  it.each([
    ['loop false with an animation plays it once', { animation: 'idle', loop: false }, [['idle', false]]],
    ['loop true keeps the player default', { animation: 'idle', loop: true }, []],
    ['no loop field keeps the player default', { animation: 'idle' }, []],
    ['loop false without an animation changes nothing', { loop: false }, []],
  ])('on load: %s', async (_label, options, calls) => {
    const given = vi.fn();
    await mountSpinePlayer(container, { skeletonUrl: 'a/hero.json', atlasUrl: 'a/hero.atlas', ...options, success: given });
    const setAnimation = vi.fn();
    const player = { setAnimation };
    (created[0].config.success as (p: unknown) => void)(player);
    expect(setAnimation.mock.calls).toEqual(calls);
    expect(given).toHaveBeenCalledWith(player);
  });
});

describe('page globals', () => {
  it('puts the player class and the loader on window for the classic compiled scenes', async () => {
    const page: Record<string, unknown> = {};
    vi.stubGlobal('window', page);
    vi.resetModules();
    const loader = await import('./spinePlayerLoader.js');
    const spine = await import('@esotericsoftware/spine-player');
    expect(page.mountSpinePlayer).toBe(loader.mountSpinePlayer);
    expect(page.SpinePlayer).toBe(spine.SpinePlayer);
  });
});
