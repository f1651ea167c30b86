// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { isNewerVersion, checkForUpdate, updateLinkHref } from './updateCheck';
import { recordAppOpen } from './recordAppOpen';
import { getInstallId, INSTALL_ID_KEY } from './installId';
import { getUsageSource } from './usageSource';
import type { UsageEvent } from './usageEvent';
import type { UsageStore } from './firestoreUsageStore';

describe('isNewerVersion', () => {
  it.each([
    ['0.8.10', '0.8.7', true],
    ['0.9', '0.8.7', true],
    ['0.8.7', '0.8.7', false],
    ['0.8.7.0', '0.8.7', false],
    ['0.8.7.1', '0.8.7', true],
    ['0.8.7', '0.8.7.1', false],
    ['0.8.8-beta', '0.8.7', false],
    ['0.8.7-beta', '0.8.7', false],
    ['1.0.0-beta', '0.8.7', true],
    ['0.8.6', '0.8.7', false],
    ['1..0', '1.0.0', false],
    ['', '0.0.0', false],
  ])('%s against %s is %s', (a, b, expected) => {
    expect(isNewerVersion(a, b)).toBe(expected);
  });
});

describe('checkForUpdate', () => {
  afterEach(() => vi.unstubAllGlobals());

  function serve(body: unknown, ok = true) {
    const fetcher = vi.fn(async () => ({ ok, json: async () => body }) as Response);
    vi.stubGlobal('fetch', fetcher);
    return fetcher;
  }

  it('reports a newer version, asking past the browser cache', async () => {
    const fetcher = serve({ version: '0.9.0', downloadUrl: 'https://example.com/get', notes: 'x' });
    await expect(checkForUpdate('https://example.com/version.json')).resolves.toEqual({ version: '0.9.0', downloadUrl: 'https://example.com/get' });
    expect(fetcher).toHaveBeenCalledWith('https://example.com/version.json', { method: 'GET', cache: 'no-store' });
  });

  it.each([
    ['the same version', { version: '0.8.7', downloadUrl: 'https://example.com/get' }, true],
    ['a numeric version', { version: 1, downloadUrl: 'https://example.com/get' }, true],
    ['no address', { version: '9.0.0' }, true],
    ['a failed answer', { version: '9.0.0', downloadUrl: 'https://example.com/get' }, false],
  ])('yields nothing for %s', async (_name, body, ok) => {
    serve(body, ok);
    await expect(checkForUpdate('https://example.com/version.json')).resolves.toBeNull();
  });

  it('logs and yields nothing when the network or the JSON fails', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    vi.stubGlobal('fetch', async () => { throw new TypeError('offline'); });
    await expect(checkForUpdate('https://example.com/version.json')).resolves.toBeNull();
    expect(warn).toHaveBeenCalledWith('checkForUpdate: failed to check for a newer version', expect.any(TypeError));
    warn.mockRestore();
  });

  it('never asks when no manifest address is configured', async () => {
    const fetcher = serve({ version: '9.0.0', downloadUrl: 'https://example.com/get' });
    await expect(checkForUpdate('')).resolves.toBeNull();
    expect(fetcher).not.toHaveBeenCalled();
  });
});

describe('updateLinkHref', () => {
  it.each([
    ['https://example.com/korvel/0.9', 'https://example.com/korvel/0.9'],
    ['http://example.com/dl', 'http://example.com/dl'],
    ['javascript:alert(1)', null],
    ['JAVASCRIPT:alert(1)', null],
    ['data:text/html,hi', null],
    ['/download', null],
    ['example.com/download', null],
    ['', null],
  ])('%s gives %s', (downloadUrl, expected) => {
    expect(updateLinkHref({ version: '9.0.0', downloadUrl })).toBe(expected);
  });
});

describe('usage record', () => {
  beforeEach(() => {
    localStorage.clear();
    delete (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__;
  });

  function recordingStore(): UsageStore & { events: UsageEvent[] } {
    const events: UsageEvent[] = [];
    return { events, add: async (event) => { events.push(event); } };
  }

  it('keeps one install id across calls and starts', () => {
    const first = getInstallId();
    expect(first).toMatch(/^[0-9a-f-]{36}$/);
    expect(getInstallId()).toBe(first);
    expect(localStorage.getItem(INSTALL_ID_KEY)).toBe(first);
  });

  it('sends exactly one record with the fields of this start, the same id on the next start', async () => {
    vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue('Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)');
    const store = recordingStore();
    await recordAppOpen({ store });
    await recordAppOpen({ store });
    expect(store.events).toHaveLength(2);
    expect(store.events[0]).toEqual({
      type: 'app_open', installId: localStorage.getItem(INSTALL_ID_KEY), version: '0.8.7',
      platform: 'web', source: 'website', os: 'macos', locale: 'en',
    });
    expect(store.events[1].installId).toBe(store.events[0].installId);
    vi.restoreAllMocks();
  });

  it('names the desktop host as platform and source', async () => {
    (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__ = { invoke: async () => null };
    const store = recordingStore();
    await recordAppOpen({ store });
    expect(store.events[0]).toMatchObject({ platform: 'desktop', source: 'standalone' });
  });

  it.each([
    ['mygame.itch.io', 'itch'],
    ['html-classic.itch.zone', 'itch'],
    ['v6p9d9t4.ssl.hwcdn.net', 'itch'],
    ['korvel.example.org', 'website'],
  ])('calls the web host %s a %s source', (host, source) => {
    expect(getUsageSource(host, ['itch.io', 'itch.zone', 'hwcdn.net'])).toBe(source);
  });

  it('warns once, and does not throw, when the store refuses the write', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await expect(recordAppOpen({ store: { add: async () => { throw new Error('permission denied'); } } })).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn).toHaveBeenCalledWith('usageStats: failed to record app open', expect.objectContaining({ message: 'permission denied' }));
    warn.mockRestore();
  });

  it('gives up on a store that never answers, with one warning even if it fails later', async () => {
    vi.useFakeTimers();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    let fail: (e: Error) => void = () => {};
    const done = recordAppOpen({ store: { add: () => new Promise<void>((_resolve, reject) => { fail = reject; }) }, timeoutMs: 3000 });
    await vi.advanceTimersByTimeAsync(3000);
    await expect(done).resolves.toBeUndefined();
    fail(new Error('late refusal'));
    await vi.advanceTimersByTimeAsync(10);
    expect(warn).toHaveBeenCalledTimes(1);
    expect(warn.mock.calls[0][0]).toBe('usageStats: failed to record app open');
    warn.mockRestore();
    vi.useRealTimers();
  });

  it('contacts nothing when the deployment names no document store', async () => {
    const fetcher = vi.fn();
    vi.stubGlobal('fetch', fetcher);
    await recordAppOpen();
    expect(fetcher).not.toHaveBeenCalled();
    vi.unstubAllGlobals();
  });
});
