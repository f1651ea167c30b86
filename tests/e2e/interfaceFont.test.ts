// The built editor page (dist/) draws its interface with the face it ships, from its own files,
// whatever the machine has: the fonts Chromium actually used for the hub's texts and the New
// Project dialog's, in a language written with plain Latin letters and in two with extended ones.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';

const site = useEditorSite();

/**
 * The families that drew the text under `selector`, with how many glyphs each drew; a family
 * the machine has rather than the page's own files is marked "(system)".
 */
async function drawingFamilies(page: Page, selector: string): Promise<Record<string, number>> {
  await page.evaluate(() => document.fonts.ready);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
  const { nodeIds } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: `${selector}, ${selector} *` });
  const families: Record<string, number> = {};
  for (const nodeId of nodeIds) {
    const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
    for (const font of fonts) {
      const family = font.isCustomFont ? font.familyName : `${font.familyName} (system)`;
      families[family] = (families[family] ?? 0) + font.glyphCount;
    }
  }
  await cdp.detach();
  return families;
}

describe('the interface font', () => {
  it.each([
    ['en', 'New Project'],
    ['mi', 'Kaupapa Hou'],
    ['tr', 'Yeni Proje'],
  ])('draws the hub and its New Project dialog in %s with the shipped face only', async (language, newProject) => {
    const page = await site.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.addInitScript((code) => localStorage.setItem('app_settings_language', JSON.stringify(code)), language);
    await page.goto(site.url);
    await page.locator('.hub-button-primary', { hasText: newProject }).waitFor();
    const hub = await drawingFamilies(page, '.project-hub');
    expect(Object.keys(hub)).toEqual(['Arimo']);
    // Bold headings and regular text alike, so both weights' faces were there to draw them.
    expect(hub.Arimo).toBeGreaterThan(200);

    await page.click('[data-template="basic_template"]');
    await page.getByRole('dialog').waitFor();
    expect(Object.keys(await drawingFamilies(page, '[role="dialog"]'))).toEqual(['Arimo']);
    await page.close();
  });
});
