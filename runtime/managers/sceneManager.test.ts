import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { bootTokens, compiledScene, loadRuntime, type BootOrder, type RuntimeWindow } from '../../tests/support/runtime';

interface SceneManagerApi {
  Register(name: string, scene: object): void;
  LoadScene(name: string): Promise<void>;
  GetScene(name: string): object | undefined;
  GetCurrentScene(): unknown;
  SwitchScene(name: string, fadeDuration?: number, fadeHold?: number, addToAutoSave?: boolean): Promise<void>;
  ShowNextStartScene(): Promise<void>;
  AttachScene(name: string, target: string | Element): Promise<void>;
  DetachScene(name: string): void;
}

const RECORDER = 'window.events = [];\nfunction record(what) { events.push(what); }';

/** A compiled scene whose lifecycle hooks write to the page's event list. */
function recordingScene(key: string, extra = ''): string {
  return compiledScene(key, {
    script: [
      `onEnter() { record("enter ${key}"); },`,
      `onStart() { record("start ${key}"); },`,
      `onExit() { record("exit ${key}"); },`,
      extra,
    ].join('\n'),
  });
}

let page: RuntimeWindow | undefined;

function open(order: BootOrder, scenes: string[], options: Parameters<typeof loadRuntime>[0] = {}) {
  const extraScripts: Record<string, string> = { 'recorder.js': RECORDER };
  for (const key of scenes) extraScripts[`assets/scenes/${key}.js`] = recordingScene(key);
  page = loadRuntime({ tokens: bootTokens(order), extraScripts, ...options });
  const runtime = page;
  return {
    runtime,
    manager: runtime.run<SceneManagerApi>('SceneManager'),
    events: () => runtime.run<string[]>('events').slice(),
    overlay: () => runtime.window.document.getElementById('fade-overlay') as unknown as HTMLElement,
    container: () => runtime.window.document.getElementById('scene-container')!,
    shown: () => [...runtime.window.document.querySelectorAll('#scene-container p')].map((p) => p.textContent),
    variable: (key: string) => runtime.run<{ GetState(): Record<string, unknown> }>('Store').GetState()[key],
    autoSaves: () => runtime.run<{ HasAutoSave(): boolean }>('SaveManager').HasAutoSave(),
  };
}

const advance = (ms: number) => vi.advanceTimersByTimeAsync(ms);

beforeEach(() => { vi.useFakeTimers(); });
afterEach(async () => {
  await page?.close();
  page = undefined;
  vi.useRealTimers();
});

describe('SwitchScene', () => {
  it('without a fade unmounts, sets the variable, pushes an auto save and renders at once', async () => {
    const game = open({ start: 'a' }, ['a', 'b']);
    await game.manager.SwitchScene('a', 0);
    await game.manager.SwitchScene('b', 0);
    expect(game.events()).toEqual(['enter a', 'start a', 'exit a', 'enter b', 'start b']);
    expect(game.manager.GetCurrentScene()).toBe('b');
    expect(game.shown()).toEqual(['b']);
    expect(game.autoSaves()).toBe(true);
    expect(game.overlay().classList.contains('visible')).toBe(false);
  });

  it('still shows the next scene when the one leaving fails in its teardown', async () => {
    const extraScripts: Record<string, string> = {
      'recorder.js': RECORDER,
      'assets/scenes/a.js': recordingScene('a', 'onUnmounted() { throw new Error("teardown broke"); },'),
      'assets/scenes/b.js': recordingScene('b'),
    };
    page = loadRuntime({ tokens: bootTokens({ start: 'a' }), extraScripts });
    const manager = page.run<SceneManagerApi>('SceneManager');
    await manager.SwitchScene('a', 0);
    await expect(manager.SwitchScene('b', 0)).resolves.toBeUndefined();
    expect(manager.GetCurrentScene()).toBe('b');
    expect(page.console.some((entry) => entry.level === 'error' && String(entry.args.at(-1)).includes('teardown broke'))).toBe(true);
  });

  it('fades out for 1 s, holds 1 s, then renders under the lifting curtain', async () => {
    const game = open({ start: 'a' }, ['a', 'b']);
    await game.manager.SwitchScene('a', 0);
    void game.manager.SwitchScene('b');
    expect(game.overlay().classList.contains('visible')).toBe(true);
    await advance(500);
    expect(Number(game.overlay().style.opacity)).toBeCloseTo(0.5, 1);
    await advance(1450);
    expect(game.overlay().style.opacity).toBe('1');
    expect(game.events()).toEqual(['enter a', 'start a']);
    expect(game.variable('scene')).toBe('a');
    await advance(100);
    expect(game.events().slice(2)).toEqual(['exit a', 'enter b', 'start b']);
    expect(game.shown()).toEqual(['b']);
    expect(game.overlay().classList.contains('visible')).toBe(true);
    await advance(1050);
    expect(game.overlay().style.opacity).toBe('0');
    expect(game.overlay().classList.contains('visible')).toBe(false);
  });

  it('takes its own fade and hold: 2 s out, no hold, 2 s in', async () => {
    const game = open({ start: 'a' }, ['a']);
    void game.manager.SwitchScene('a', 2, 0);
    await advance(1950);
    expect(game.shown()).toEqual([]);
    await advance(100);
    expect(game.shown()).toEqual(['a']);
    await advance(1900);
    expect(game.overlay().classList.contains('visible')).toBe(true);
    await advance(150);
    expect(game.overlay().classList.contains('visible')).toBe(false);
  });

  it('stops a superseded switch at its next wait, so only the newest one unmounts and renders', async () => {
    const game = open({ start: 'a' }, ['a', 'b', 'c']);
    await game.manager.SwitchScene('a', 0);
    void game.manager.SwitchScene('b');
    await advance(1500);
    void game.manager.SwitchScene('c');
    await advance(5000);
    expect(game.events()).toEqual(['enter a', 'start a', 'exit a', 'enter c', 'start c']);
    expect(game.shown()).toEqual(['c']);
    expect(game.variable('scene')).toBe('c');
    expect(game.overlay().classList.contains('visible')).toBe(false);
  });

  it('clears the curtain when a switch without fade supersedes a fading one', async () => {
    const game = open({ start: 'a' }, ['a', 'b', 'c']);
    await game.manager.SwitchScene('a', 0);
    void game.manager.SwitchScene('b');
    await advance(1200);
    await game.manager.SwitchScene('c', 0);
    await advance(3000);
    expect(game.events()).toEqual(['enter a', 'start a', 'exit a', 'enter c', 'start c']);
    expect(game.overlay().style.opacity).toBe('0');
    expect(game.overlay().classList.contains('visible')).toBe(false);
  });

  it('does not start a scene whose switch was superseded while it mounted', async () => {
    const game = open({ start: 'a' }, ['a']);
    game.runtime.run(compiledScene('slow', {
      script: 'async onMounted() { await delay(500); },\nonStart() { record("start slow"); },\nonExit() { record("exit slow"); },',
    }), 'assets/scenes/slow.js');
    game.runtime.run('function delay(ms) { return new Promise((r) => setTimeout(r, ms)); }');
    void game.manager.SwitchScene('slow', 0);
    await advance(100);
    await game.manager.SwitchScene('a', 0);
    await advance(1000);
    expect(game.events()).toEqual(['exit slow', 'enter a', 'start a']);
    expect(game.shown()).toEqual(['a']);
  });

  it('neither renders a switch superseded while its scene loaded nor unmounts that scene later', async () => {
    const game = open({ start: 'a' }, ['a', 'b', 'late']);
    await game.manager.SwitchScene('a', 0);
    void game.manager.SwitchScene('late', 0);
    void game.manager.SwitchScene('b');
    await advance(5000);
    expect(game.events()).toEqual(['enter a', 'start a', 'exit a', 'enter b', 'start b']);
    expect(game.shown()).toEqual(['b']);
  });

  it.each([
    ['a Store listener', 'Store.Register("scene", () => { throw new Error("listener broke"); });'],
    ['a Logger listener', 'Logger.Register(() => { throw new Error("listener broke"); });'],
    ['the auto save', 'SaveManager.SaveAutoSave = () => { throw new Error("save broke"); };'],
  ])('lifts the curtain and shows the next scene though %s throws', async (_what, code) => {
    const game = open({ start: 'a' }, ['a', 'b']);
    await game.manager.SwitchScene('a', 0);
    game.runtime.run(code);
    const switching = game.manager.SwitchScene('b');
    await advance(5000);
    await expect(switching).resolves.toBeUndefined();
    expect(game.events()).toEqual(['enter a', 'start a', 'exit a', 'enter b', 'start b']);
    expect(game.shown()).toEqual(['b']);
    expect(game.overlay().classList.contains('visible')).toBe(false);
    expect(game.runtime.console.some((entry) => entry.level === 'error')).toBe(true);
  });

  it('shows the missing-scene text as text and unmounts nothing for it on the next switch', async () => {
    const name = '<img src=x onerror="record(1)">';
    const game = open({ start: 'a' }, ['a', 'b'], { folder: await emptyFolder() });
    await game.manager.SwitchScene('a', 0);
    const switching = game.manager.SwitchScene(name, 0);
    await game.runtime.settle();
    await switching;
    expect(game.container().children).toHaveLength(1);
    expect(game.container().querySelector('img')).toBeNull();
    expect(game.container().textContent).toBe(`Scene missing ${name}`);
    expect(game.variable('scene')).toBe(name);
    expect(game.runtime.console.some((entry) => entry.level === 'error'
      && String(entry.args[0]).includes('Failed to load scene script: assets/scenes/%3Cimg%20src%3Dx%20onerror%3D%22record(1)%22%3E.js'))).toBe(true);
    await game.manager.SwitchScene('b', 0);
    expect(game.events()).toEqual(['enter a', 'start a', 'exit a', 'enter b', 'start b']);
    expect(game.container().textContent).toBe('b');
  });
});

let folders: string[] = [];
async function emptyFolder(): Promise<string> {
  const folder = await mkdtemp(join(tmpdir(), 'korvel-scenes-'));
  folders.push(folder);
  return folder;
}
afterEach(async () => {
  await Promise.all(folders.map((folder) => rm(folder, { recursive: true, force: true })));
  folders = [];
});

describe('boot order', () => {
  it('plays the splash scenes, advancing after their seconds, then empties the auto saves for the start scene', async () => {
    const game = open({ start: 'menu', splash: ['logo', 'credits'], autoAdvance: { logo: 4 } }, ['logo', 'menu']);
    game.runtime.run(recordingScene('credits', 'onStart() { record("start credits"); SceneManager.ShowNextStartScene(); },'));
    const saves = game.runtime.run<{ ClearAutoSave(): void }>('SaveManager');
    const clear = vi.spyOn(saves, 'ClearAutoSave');
    void game.manager.ShowNextStartScene();
    await advance(2100);
    expect(game.events()).toEqual(['enter logo', 'start logo']);
    await advance(3900);
    expect(game.events()).toHaveLength(2);
    await advance(2100);
    expect(game.events().slice(2)).toEqual(['exit logo', 'enter credits', 'start credits']);
    expect(clear).toHaveBeenCalledTimes(1);
    await advance(2100);
    expect(game.events().slice(5)).toEqual(['exit credits', 'enter menu', 'start menu']);
    expect(game.shown()).toEqual(['menu']);
    expect(game.autoSaves()).toBe(true);
  });

  it('cancels a pending auto-advance when the splash switches by itself', async () => {
    const game = open({ start: 'menu', splash: ['logo'], autoAdvance: { logo: 4 } }, ['logo', 'menu', 'other']);
    void game.manager.ShowNextStartScene();
    await advance(2100);
    void game.manager.SwitchScene('other', 0);
    await advance(10000);
    expect(game.events()).toEqual(['enter logo', 'start logo', 'exit logo', 'enter other', 'start other']);
  });

  it('schedules no advance for a splash that switched on from its own onStart', async () => {
    const game = open({ start: 'menu', splash: ['logo', 'credits'], autoAdvance: { logo: 4 } }, ['menu', 'credits']);
    game.runtime.run(recordingScene('logo', 'onStart() { record("start logo"); SceneManager.SwitchScene("menu", 0); },'));
    void game.manager.ShowNextStartScene();
    await advance(10000);
    expect(game.events()).toEqual(['enter logo', 'start logo', 'exit logo', 'enter menu', 'start menu']);
  });

  it('without splash scenes shows the start scene after 2 s', async () => {
    const game = open({ start: 'menu' }, ['menu']);
    void game.manager.ShowNextStartScene();
    await advance(1950);
    expect(game.shown()).toEqual([]);
    await advance(100);
    expect(game.shown()).toEqual(['menu']);
  });
});

describe('LoadScene', () => {
  async function sceneFolder(): Promise<string> {
    const folder = await emptyFolder();
    await mkdir(join(folder, 'assets/scenes'), { recursive: true });
    await writeFile(join(folder, 'assets/scenes/level2.js'), recordingScene('level2'));
    await writeFile(join(folder, 'assets/scenes/silent.js'), 'window.silentRan = true;');
    return folder;
  }

  const scriptSources = (runtime: RuntimeWindow) =>
    [...runtime.window.document.head.querySelectorAll('script')].map((s) => s.getAttribute('src'));

  it('appends one script for concurrent loads and caches the registered scene', async () => {
    const game = open({ start: 'a' }, [], { folder: await sceneFolder() });
    const first = game.manager.LoadScene('level2');
    const second = game.manager.LoadScene('level2');
    expect(second).toBe(first);
    await game.runtime.settle();
    await first;
    expect(game.manager.GetScene('level2')).toBeDefined();
    await game.manager.LoadScene('level2');
    expect(scriptSources(game.runtime)).toEqual(['assets/scenes/level2.js']);
  });

  it('rejects a script that does not register, and tries again after a failed load', async () => {
    const game = open({ start: 'a' }, [], { folder: await sceneFolder() });
    const silent = game.manager.LoadScene('silent');
    await game.runtime.settle();
    await expect(silent).rejects.toThrow('Scene script loaded but "silent" was not registered: assets/scenes/silent.js');
    const missing = game.manager.LoadScene('gone');
    await game.runtime.settle();
    await expect(missing).rejects.toThrow('Failed to load scene script: assets/scenes/gone.js');
    const again = game.manager.LoadScene('gone');
    await game.runtime.settle();
    await expect(again).rejects.toThrow('Failed to load scene script');
    expect(scriptSources(game.runtime)).toEqual(['assets/scenes/silent.js', 'assets/scenes/gone.js', 'assets/scenes/gone.js']);
  });

  it('percent-encodes the scene key in the script address', () => {
    const game = open({ start: 'a' }, []);
    void game.manager.LoadScene('a b#c?d').catch(() => {});
    expect(scriptSources(game.runtime)).toEqual(['assets/scenes/a%20b%23c%3Fd.js']);
  });
});

describe('AttachScene and DetachScene', () => {
  it('rejects a selector without a match and records nothing', async () => {
    const game = open({ start: 'a' }, ['hud']);
    await expect(game.manager.AttachScene('hud', '#nope')).rejects.toThrow('AttachScene: no element matches selector "#nope"');
    game.manager.DetachScene('hud');
    expect(game.events()).toEqual([]);
  });

  it('replaces an earlier instance when attached again, and detaches it', async () => {
    const game = open({ start: 'a' }, ['hud']);
    const target = game.runtime.window.document.createElement('section');
    game.runtime.window.document.body.appendChild(target);
    await game.manager.AttachScene('hud', target as unknown as Element);
    await game.manager.AttachScene('hud', target as unknown as Element);
    expect(target.querySelectorAll('.hud-container')).toHaveLength(1);
    expect(game.events()).toEqual(['enter hud', 'start hud', 'exit hud', 'enter hud', 'start hud']);
    game.manager.DetachScene('hud');
    expect(target.children).toHaveLength(0);
    expect(game.events().at(-1)).toBe('exit hud');
  });

  it('attaches into the first element a selector finds', async () => {
    const game = open({ start: 'a' }, ['hud']);
    await game.manager.AttachScene('hud', '#app');
    expect(game.runtime.window.document.querySelector('#app > .hud-container')).not.toBeNull();
  });
});
