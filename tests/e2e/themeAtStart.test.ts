// The built editor page (dist/) as it starts in Chromium: every frame it draws, from the first
// one its body could show in, is in the remembered theme, before and after the editor's script
// applies it.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';

const site = useEditorSite();

interface ThemeFrames {
  /** The root's theme at each animation frame once the body exists, until the hub is drawn. */
  frames: string[];
  /** The root's theme once the hub is drawn. */
  settled: string | null;
}

// Runs before any of the page's own scripts: a frame callback that reads the root's theme at
// every frame (each frame's paint follows its callbacks) until the hub is there.
function recordThemeFrames(): void {
  const frames: string[] = [];
  const record = (): void => {
    const theme = document.documentElement?.getAttribute('data-theme') ?? 'none';
    if (document.body) frames.push(theme);
    if (document.querySelector('.project-hub')) {
      (window as unknown as { themeFrames: ThemeFrames }).themeFrames = { frames, settled: theme };
      return;
    }
    requestAnimationFrame(record);
  };
  requestAnimationFrame(record);
}

async function startWith(stored: string | null): Promise<{ page: Page; seen: ThemeFrames }> {
  const page = await site.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(site.url);
  await page.evaluate((value) => {
    localStorage.clear();
    if (value !== null) localStorage.setItem('app_settings_theme', value);
  }, stored);
  await page.addInitScript(recordThemeFrames);
  await page.reload();
  await page.waitForFunction(() => 'themeFrames' in window);
  const seen = await page.evaluate(() => (window as unknown as { themeFrames: ThemeFrames }).themeFrames);
  return { page, seen };
}

describe('the theme of the editor page as it starts', () => {
  it.each([
    ['the stored light setting', '"light"', 'light'],
    ['the stored dark setting', '"dark"', 'dark'],
    ['dark, with no setting stored', null, 'dark'],
  ])('paints every frame in %s', async (_name, stored, shown) => {
    const { page, seen } = await startWith(stored);
    expect(seen.frames.length).toBeGreaterThan(0);
    expect(seen.frames.filter((theme) => theme !== shown)).toEqual([]);
    expect(seen.settled).toBe(shown);
    await page.close();
  });
});
