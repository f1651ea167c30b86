// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { applyStoredTheme } from './theme';

// The page's first script, run before its stylesheet and the editor: the page as served.
const startScript = readFileSync(join(__dirname, '../../public/theme-start.js'), 'utf8');
const indexPage = readFileSync(join(__dirname, '../../index.html'), 'utf8');

function runStartScript(): string | null {
  new Function(startScript)();
  return document.documentElement.getAttribute('data-theme');
}

function installHost(dark: boolean | undefined): void {
  (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__ = {
    invoke: () => Promise.resolve(null),
    ...(dark === undefined ? {} : { dark }),
  };
}

beforeEach(() => {
  localStorage.clear();
  document.documentElement.setAttribute('data-theme', 'dark');
});

afterEach(() => {
  delete (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__;
  vi.restoreAllMocks();
});

describe('the theme of the first paint', () => {
  it('is dark in the page as served, set by a script of its own before the stylesheet and the editor', () => {
    expect(indexPage).toMatch(/<html[^>]*\sdata-theme="dark"/);
    const start = indexPage.indexOf('<script src="/theme-start.js"></script>');
    expect(start).toBeGreaterThan(indexPage.indexOf('<head>'));
    expect(start).toBeLessThan(indexPage.indexOf('<style>'));
    expect(start).toBeLessThan(indexPage.indexOf('<script type="module"'));
  });

  it.each([
    { case: 'a stored light setting', stored: '"light"', host: true as boolean | undefined, shown: 'light' },
    { case: 'a stored dark setting in a host remembered light', stored: '"dark"', host: false, shown: 'dark' },
    { case: 'no setting, a host remembered light', stored: null, host: false, shown: 'light' },
    { case: 'no setting, a host remembered dark', stored: null, host: true, shown: 'dark' },
    { case: 'no setting in a browser', stored: null, host: undefined, shown: 'dark' },
    { case: 'a setting that is no theme, a host remembered light', stored: '"blue"', host: false, shown: 'light' },
  ])('follows $case', ({ stored, host, shown }) => {
    if (stored !== null) localStorage.setItem('app_settings_theme', stored);
    installHost(host);
    expect(runStartScript()).toBe(shown);
  });

  it.each([
    { stored: '"light"', host: true as boolean | undefined },
    { stored: null, host: false },
    { stored: 'not JSON', host: false },
    { stored: null, host: undefined },
  ])('is the theme the editor applies once it starts (stored $stored, host dark $host)', ({ stored, host }) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    if (stored !== null) localStorage.setItem('app_settings_theme', stored);
    installHost(host);
    const first = runStartScript();
    applyStoredTheme();
    expect(document.documentElement.getAttribute('data-theme')).toBe(first);
  });
});
