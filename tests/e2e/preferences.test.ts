import { beforeEach, describe, expect, it } from 'vitest';
import type { Frame, Page } from 'playwright-core';
import { useTestPages } from './support/testPage';

const storedSetting = (page: Page | Frame, key: string) =>
  page.evaluate((name) => localStorage.getItem(`app_settings_${name}`), key);

describe('Preferences in Chromium', () => {
  const session = useTestPages();
  let page: Page;

  beforeEach(async () => {
    page = await session.open('preferences');
  });

  it('switches the theme of the whole page at once and keeps it across a reload', async () => {
    await page.getByRole('tab', { name: 'Theme' }).click();
    const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    expect(await background()).toBe('rgb(18, 18, 18)');
    await page.getByRole('radio', { name: 'Light' }).click();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    expect(await background()).toBe('rgb(250, 250, 250)');
    await session.reload();
    expect(await background()).toBe('rgb(250, 250, 250)');
    await page.getByRole('tab', { name: 'Theme' }).click();
    expect(await page.getByRole('radio', { name: 'Light' }).getAttribute('aria-checked')).toBe('true');
  });

  it('redraws itself in a new language without a reload and keeps the choice', async () => {
    await page.getByRole('tab', { name: 'Language' }).click();
    await page.getByRole('combobox', { name: 'Language' }).selectOption('fr');
    await expect.poll(() => page.getByRole('tab', { name: 'Éditeur' }).count()).toBe(1);
    await session.reload();
    await expect.poll(() => page.getByRole('tab', { name: 'Éditeur' }).count()).toBe(1);
    await page.getByRole('tab', { name: 'Langue' }).click();
    expect(await page.getByRole('combobox').inputValue()).toBe('fr');
  });

  it('binds every switch and the preview mode to its setting', async () => {
    const minimap = page.getByRole('switch', { name: 'Show MiniMap' });
    expect(await minimap.getAttribute('aria-checked')).toBe('true');
    await minimap.click();
    expect(await minimap.getAttribute('aria-checked')).toBe('false');
    expect(await storedSetting(page, 'chapterEditor_showMinimap')).toBe('false');
    await page.getByRole('switch', { name: 'Show Zoom Controls' }).click();
    expect(await storedSetting(page, 'chapterEditor_showZoom')).toBe('true');
    await page.getByRole('switch', { name: 'Show Root Button' }).click();
    expect(await storedSetting(page, 'fileManager_showRootButton')).toBe('true');
    await page.getByRole('radio', { name: 'Embedded' }).click();
    expect(await storedSetting(page, 'gamePreview_mode')).toBe('"embedded"');
    expect(await page.getByRole('radio', { name: 'Embedded' }).getAttribute('aria-checked')).toBe('true');
  });

  it('stores a project font for the focus mode and previews it with a serif fallback', async () => {
    await page.getByRole('tab', { name: 'Theme' }).click();
    await page.getByRole('combobox', { name: 'Font' }).selectOption('Lora');
    expect(await storedSetting(page, 'focusMode_font')).toBe('"Lora"');
    const preview = page.locator('.focus-preview-text');
    expect(await preview.evaluate((element) => getComputedStyle(element).fontFamily)).toBe('Lora, serif');
    await page.locator('.num-field-input').first().fill('24');
    expect(await preview.evaluate((element) => getComputedStyle(element).fontSize)).toBe('24px');
  });

  it('shows the About facts and the storage used by the origin', async () => {
    await page.getByRole('tab', { name: 'About' }).click();
    await expect.poll(() => page.locator('.about-storage').textContent()).toMatch(/^\d+\.\d (KB)$|^\d+\.\d\d MB$/);
    expect(await page.locator('.about-name').textContent()).toBe('Project Korvel');
    expect(await page.locator('.about-version').textContent()).toContain('v0.8.7');
    expect(await page.locator('.about-links a').evaluateAll((links) => links.map((link) => (link as HTMLAnchorElement).target))).toEqual(Array(5).fill('_blank'));
  });

  it('inside the itch store frame locks the preview to embedded, whatever is stored', async () => {
    // The store's page frames the editor; both are answered here, the editor by the dev server,
    // so the browser sees two secure origins of the store and no request to the loopback address.
    await page.route('https://korvel.itch.io/**', (route) => route.fulfill({
      contentType: 'text/html',
      body: '<iframe src="https://html.itch.io/tests/e2e/pages/preferences.html" width="700" height="500"></iframe>',
    }));
    await page.route('https://html.itch.io/**', async (route) => {
      const local = route.request().url().replace('https://html.itch.io/', session.url);
      await route.fulfill({ response: await route.fetch({ url: local }) });
    });
    await page.goto('https://korvel.itch.io/editor');
    const framed = () => page.frames().find((candidate) => candidate.url().includes('preferences.html'));
    await expect.poll(() => Boolean(framed())).toBe(true);
    const frame = framed()!;
    await frame.waitForSelector('body[data-ready="true"]', { state: 'attached' });
    expect(await storedSetting(frame, 'gamePreview_mode')).toBe('"popup"');
    const embedded = frame.getByRole('radio', { name: 'Embedded' });
    expect(await embedded.getAttribute('aria-checked')).toBe('true');
    expect(await embedded.isDisabled()).toBe(true);
    expect(await frame.getByRole('radio', { name: 'Popped Out' }).isDisabled()).toBe(true);
    expect(await frame.getByText('Inside the itch.io page the preview always plays embedded.').count()).toBe(1);
  });
});
