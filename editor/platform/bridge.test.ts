import { afterEach, describe, expect, it } from 'vitest';
import { invoke, isDesktopApp } from './bridge';

describe('host bridge', () => {
  afterEach(() => {
    delete (globalThis as { window?: unknown }).window;
  });

  it('reports a browser when the host object is absent', async () => {
    (globalThis as { window?: unknown }).window = {};
    expect(isDesktopApp()).toBe(false);
    await expect(invoke('stop_game_preview')).rejects.toThrow('not desktop');
  });

  it('passes commands to the injected host object', async () => {
    const calls: Array<[string, object | undefined]> = [];
    (globalThis as { window?: unknown }).window = {
      __KORVEL_INTERNALS__: { invoke: (cmd: string, args?: object) => { calls.push([cmd, args]); return Promise.resolve(4242); } },
    };
    expect(isDesktopApp()).toBe(true);
    await expect(invoke<number>('start_game_preview', { gameDir: '/tmp/g' })).resolves.toBe(4242);
    expect(calls).toEqual([['start_game_preview', { gameDir: '/tmp/g' }]]);
  });
});
