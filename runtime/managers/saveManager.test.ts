import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { bootTokens, compiledScene, loadRuntime, type RuntimeWindow } from '../../tests/support/runtime';

interface SaveManagerApi {
  Save(slot?: number): void;
  Load(slot?: number): boolean;
  Exists(slot?: number): boolean;
  GetSlotInfo(slot?: number): { date: string; scene: string } | null;
  GetGameSettings(key: string, defaultValue?: unknown): unknown;
  SetGameSettings(key: string, value: unknown, doSave?: boolean): void;
  SaveGameSettings(): void;
  SaveAutoSave(): void;
  HasAutoSave(): boolean;
  LoadAutoSave(): void;
  ClearAutoSave(): void;
}

interface StoreApi {
  Get(key: string, defaultValue?: unknown): unknown;
  Set(key: string, value: unknown): void;
  GetState(): Record<string, unknown>;
}

interface SwitchApi {
  SwitchScene(name: string, fadeDuration?: number): Promise<void>;
}

let pages: RuntimeWindow[] = [];

/** One page load; storage carries over from `storage` as a browser keeps it across reloads. */
function open(storage: Record<string, string> = {}) {
  const runtime = loadRuntime({
    tokens: { ...bootTokens({ start: 'room' }), DEFAULT_VARIABLES: '{"coins": 1}' },
    localStorage: storage,
    extraScripts: { 'assets/scenes/room.js': compiledScene('room'), 'assets/scenes/hall.js': compiledScene('hall') },
  });
  pages.push(runtime);
  const storageNow = () => {
    const entries: Record<string, string> = {};
    const local = runtime.window.localStorage;
    for (let i = 0; i < local.length; i++) entries[local.key(i)!] = local.getItem(local.key(i)!)!;
    return entries;
  };
  return {
    runtime,
    saves: runtime.run<SaveManagerApi>('SaveManager'),
    store: runtime.run<StoreApi>('Store'),
    scenes: runtime.run<SwitchApi>('SceneManager'),
    storage: storageNow,
    shown: () => runtime.window.document.querySelector('#scene-container p')?.textContent ?? null,
    warnings: () => runtime.console.filter((entry) => entry.level === 'warn').map((entry) => entry.args),
  };
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date(2026, 0, 2, 3, 4, 5));
});
afterEach(async () => {
  await Promise.all(pages.map((page) => page.close()));
  pages = [];
  vi.useRealTimers();
});

describe('save slots', () => {
  it('writes a record under the slot key and reads its info', async () => {
    const game = open();
    await game.scenes.SwitchScene('room', 0);
    game.store.Set('coins', 5);
    game.saves.Save(3);
    const record = JSON.parse(game.storage().myGame_slot_3);
    expect(record).toEqual({
      version: '1.0.0',
      timestamp: new Date(2026, 0, 2, 3, 4, 5).getTime(),
      state: { coins: 5, scene: 'room', paused: false },
    });
    expect(game.saves.Exists(3)).toBe(true);
    expect(game.saves.Exists(2)).toBe(false);
    expect(game.saves.GetSlotInfo(3)).toEqual({ date: new Date(2026, 0, 2, 3, 4, 5).toLocaleString(), scene: 'room' });
    expect(game.saves.GetSlotInfo(2)).toBeNull();
    expect(game.runtime.console.at(-1)?.args).toEqual(['Game saved to slot 3']);
    game.saves.Save();
    expect(Object.keys(game.storage())).toContain('myGame_slot_1');
  });

  it('loads a slot after a reload: variables restored, newer ones kept, the saved scene shown after the fade', async () => {
    const first = open();
    await first.scenes.SwitchScene('room', 0);
    first.store.Set('coins', 7);
    first.saves.Save();

    const second = open(first.storage());
    await second.scenes.SwitchScene('hall', 0);
    second.store.Set('coins', 0);
    second.store.Set('keys', 2);
    expect(second.saves.Load()).toBe(true);
    expect(second.store.Get('coins')).toBe(7);
    expect(second.store.Get('keys')).toBe(2);
    expect(second.shown()).toBe('hall');
    await vi.advanceTimersByTimeAsync(2100);
    expect(second.shown()).toBe('room');
    expect(second.store.Get('scene')).toBe('room');
  });

  it('returns false for an empty slot', () => {
    const game = open({ myGame_slot_1: '' });
    expect(game.saves.Load(1)).toBe(false);
    expect(game.saves.Load(4)).toBe(false);
    expect(game.saves.Exists(1)).toBe(false);
  });

  it.each([
    ['text that is not JSON', '{not json'],
    ['a number', '5'],
    ['a list', '[{"state":{"scene":"room"}}]'],
    ['a record without state', '{"version":"1.0.0"}'],
    ['a state that is not an object', '{"state":"room"}'],
    ['a scene that is not text', '{"state":{"scene":3}}'],
  ])('ignores a slot holding %s with a warning', async (_what, text) => {
    const game = open({ myGame_slot_2: text });
    const switching = vi.spyOn(game.scenes, 'SwitchScene');
    expect(game.saves.Load(2)).toBe(false);
    expect(game.saves.GetSlotInfo(2)).toBeNull();
    expect(switching).not.toHaveBeenCalled();
    expect(game.warnings()[0].slice(0, 2)).toEqual(['Failed to load save slot', 2]);
    expect(game.store.Get('coins')).toBe(1);
  });
});

describe('game settings', () => {
  it('returns the default without storing it, and keeps saved settings across page loads', () => {
    const first = open();
    expect(first.saves.GetGameSettings('textSpeed', 30)).toBe(30);
    expect(first.storage()).toEqual({});
    first.saves.SetGameSettings('textSpeed', 45);
    const second = open(first.storage());
    expect(second.saves.GetGameSettings('textSpeed', 30)).toBe(45);
  });

  it('writes only on save when asked not to', () => {
    const game = open({ myGame_settings: '{"volume":3}' });
    game.saves.SetGameSettings('a', 1, false);
    expect(game.storage().myGame_settings).toBe('{"volume":3}');
    game.saves.SaveGameSettings();
    expect(JSON.parse(game.storage().myGame_settings)).toEqual({ volume: 3, a: 1 });
  });

  it('writes back the stored settings unchanged when saving first', () => {
    const game = open({ myGame_settings: '{"volume":3,"lang":"fr"}' });
    game.saves.SaveGameSettings();
    expect(JSON.parse(game.storage().myGame_settings)).toEqual({ volume: 3, lang: 'fr' });
  });

  it.each([
    ['text that is not JSON', '{volume'],
    ['a number', '7'],
    ['null', 'null'],
    ['a list', '[1,2]'],
  ])('starts from empty settings when the stored value is %s, and keeps it until the next save', (_what, text) => {
    const game = open({ myGame_settings: text });
    expect(game.saves.GetGameSettings('volume', 1)).toBe(1);
    expect(game.warnings()).toEqual([['Settings corrupted, resetting to defaults.']]);
    expect(game.storage().myGame_settings).toBe(text);
    game.saves.SetGameSettings('volume', 2);
    expect(game.storage().myGame_settings).toBe('{"volume":2}');
  });
});

describe('auto saves', () => {
  it('returns to the variables of the second switch and enters its scene again', async () => {
    const game = open();
    game.store.Set('coins', 2);
    await game.scenes.SwitchScene('room', 0);
    game.store.Set('coins', 3);
    await game.scenes.SwitchScene('hall', 0);
    game.store.Set('coins', 9);
    game.saves.LoadAutoSave();
    expect(game.store.Get('coins')).toBe(3);
    await vi.advanceTimersByTimeAsync(2100);
    expect(game.shown()).toBe('hall');
    expect(game.saves.HasAutoSave()).toBe(true);
    game.saves.ClearAutoSave();
    expect(game.saves.HasAutoSave()).toBe(false);
    expect(game.runtime.console.at(-1)?.args.at(-1)).toBe('Clearing autosave stack');
    game.saves.LoadAutoSave();
    expect(game.store.Get('coins')).toBe(3);
  });
});
