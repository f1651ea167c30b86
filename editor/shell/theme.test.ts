// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { applyStoredTheme, setTheme } from './theme';
import { UNIT_WAIT } from '../../tests/support/waits';

let calls: Array<[string, unknown]>;

function installHost(answer: () => Promise<unknown>, dark?: boolean): void {
  (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__ = {
    invoke: (cmd: string, args?: object) => {
      calls.push([cmd, args]);
      return answer();
    },
    ...(dark === undefined ? {} : { dark }),
  };
}

beforeEach(() => {
  calls = [];
  localStorage.clear();
});

afterEach(() => {
  delete (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__;
  vi.restoreAllMocks();
});

describe('theme and the desktop host', () => {
  it('tells the host the theme applied at start and every change', () => {
    installHost(() => Promise.resolve(null));
    localStorage.setItem('app_settings_theme', '"light"');
    applyStoredTheme();
    setTheme('dark');
    expect(calls).toEqual([
      ['set_theme', { theme: 'light' }],
      ['set_theme', { theme: 'dark' }],
    ]);
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
  });

  it.each([
    { host: 'remembered light', dark: false as boolean | undefined, stored: null, shown: 'light' },
    { host: 'remembered dark', dark: true, stored: null, shown: 'dark' },
    { host: 'that does not say', dark: undefined, stored: null, shown: 'dark' },
    { host: 'remembered light', dark: false, stored: '"dark"', shown: 'dark' },
  ])('starts with no choice of its own in the theme of a host $host (stored $stored)', ({ dark, stored, shown }) => {
    installHost(() => Promise.resolve(null), dark);
    if (stored !== null) localStorage.setItem('app_settings_theme', stored);
    applyStoredTheme();
    expect(document.documentElement.getAttribute('data-theme')).toBe(shown);
    expect(calls).toEqual([['set_theme', { theme: shown }]]);
    expect(localStorage.getItem('app_settings_theme')).toBe(JSON.stringify(shown));
  });

  it('sends no other value than the two theme names', () => {
    installHost(() => Promise.resolve(null));
    setTheme('blue');
    expect(calls).toEqual([]);
  });

  it('in a browser applies the theme without a host call', () => {
    setTheme('light');
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
  });

  it('a refusal from the host is logged and the page keeps its theme', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    installHost(() => Promise.reject(new Error('set_theme not allowed')));
    setTheme('light');
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith('theme: the desktop host did not take the theme:', expect.any(Error)), UNIT_WAIT);
    expect(document.documentElement.getAttribute('data-theme')).toBe('light');
  });
});
