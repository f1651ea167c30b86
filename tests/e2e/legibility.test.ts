// What an author sees before reading anything, in the built editor page (dist/) at a device
// scale of 2: every icon of the node editor's toolbar, the file browser and the build window
// is drawn in both themes; native controls take the theme's colour scheme and palette; the
// canvas dot grid repeats evenly; and the German frame, inspector and project settings show
// no cut text without its whole text as a tooltip, wide and in the narrow layout.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContext, Locator, Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, openFromFileBrowser } from './support/editorRoad';
import { graphNodeBox, openChapterFile } from './support/storyRoad';

const site = useEditorSite();
const contexts: BrowserContext[] = [];

// Registered after the site's hooks, so it runs before they close the browser.
afterAll(async () => {
  for (const context of contexts) await context.close();
});

interface Look { theme?: 'dark' | 'light'; language?: string; width?: number }

/** A fresh page with the given settings and a new Basic Template project open in the frame. */
async function templateProject({ theme = 'dark', language = 'en', width = 1280 }: Look): Promise<Page> {
  const context = await site.browser.newContext({ viewport: { width, height: 800 }, deviceScaleFactor: 2 });
  contexts.push(context);
  const page = await context.newPage();
  await page.goto(site.url);
  await page.evaluate(([chosenTheme, chosenLanguage]) => {
    localStorage.setItem('app_settings_theme', JSON.stringify(chosenTheme));
    localStorage.setItem('app_settings_language', JSON.stringify(chosenLanguage));
  }, [theme, language]);
  await page.reload();
  await page.locator('.hub-tabs [role="tab"]').first().click();
  await page.click('[data-template="basic_template"]');
  const dialog = page.getByRole('dialog').first();
  await dialog.locator('input[type="text"]').first().fill(`Look ${theme} ${language} ${width}`);
  await dialog.locator('input[type="radio"][value="browser"]').check();
  await dialog.locator('.dialog-btn-primary').click();
  await page.locator('.project-editor').waitFor();
  return page;
}

/** How many device pixels of an element's screenshot differ clearly from its corner's colour. */
async function drawnPixels(page: Page, target: Locator): Promise<number> {
  const png = (await target.screenshot({ animations: 'disabled' })).toString('base64');
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d')!;
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    let drawn = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 60) drawn += 1;
    }
    return drawn;
  }, png);
}

/** Each visible icon in `scope` that has (almost) no pixels of its own, named by its classes. */
async function blankIcons(page: Page, scope: Locator): Promise<string[]> {
  const blank: string[] = [];
  for (const icon of await scope.locator('svg.app-icon').all()) {
    if (!(await icon.isVisible())) continue;
    if (await drawnPixels(page, icon) < 8) blank.push(String(await icon.getAttribute('class')));
  }
  return blank;
}

describe.each(['dark', 'light'] as const)('the %s theme at a device scale of 2', (theme) => {
  let page: Page;
  beforeAll(async () => {
    page = await templateProject({ theme });
  });

  it('draws every icon of the node editor\'s toolbar, the file browser and the build window', async () => {
    await openChapterFile(page);
    await graphNodeBox(page, 'end').dblclick();
    const toolbar = page.locator('.node-editor-toolbar');
    await toolbar.waitFor();
    expect(await toolbar.locator('svg.app-icon').count()).toBeGreaterThan(8);
    expect(await blankIcons(page, toolbar)).toEqual([]);
    // An icon-only button says what it does.
    const unnamed = await page.locator('.node-editor button').evaluateAll((buttons) => buttons
      .filter((button) => !button.textContent?.trim() && !button.getAttribute('aria-label'))
      .map((button) => button.outerHTML.slice(0, 80)));
    expect(unnamed).toEqual([]);

    const browserPanel = page.locator('.file-manager').first();
    expect(await browserPanel.locator('svg.app-icon, svg').count()).toBeGreaterThan(0);
    expect(await blankIcons(page, browserPanel)).toEqual([]);

    await chooseFromBrandMenu(page, 'Build');
    const buildWindow = page.locator('.draggable-window', { has: page.locator('.build-panel') });
    await buildWindow.waitFor();
    expect(await buildWindow.locator('svg.app-icon').count()).toBeGreaterThan(0);
    expect(await blankIcons(page, buildWindow)).toEqual([]);
    await buildWindow.locator('.window-close').click();
  });

  it('gives the page the theme\'s colour scheme and draws native controls in its palette', async () => {
    const looks = await page.evaluate(() => {
      const rgba = (text: string) => (text.match(/[\d.]+/g) ?? []).map(Number);
      const luminance = ([r, g, b]: number[]) => {
        const channel = (value: number) => { const c = value / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
      };
      const contrast = (a: number[], b: number[]) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
      const faults: string[] = [];
      const controls = [...document.querySelectorAll<HTMLElement>('select, option, input[type="text"], input[type="number"], input:not([type]), textarea')]
        .filter((element) => element.tagName === 'OPTION' ? element.parentElement?.checkVisibility() : element.checkVisibility());
      for (const control of controls) {
        const style = getComputedStyle(control);
        const background = rgba(style.backgroundColor);
        // A control without its own opaque background is drawn over the toolkit's widget.
        const own = (background[3] ?? 1) === 1;
        const ratio = contrast(rgba(style.color), background);
        if (!own || ratio < 4.5) faults.push(`${control.tagName}.${control.className} "${(control as HTMLInputElement).value ?? ''}" ${style.color} on ${style.backgroundColor}`);
      }
      return { scheme: getComputedStyle(document.documentElement).colorScheme, faults, count: controls.length };
    });
    expect(looks.scheme).toBe(theme);
    expect(looks.count).toBeGreaterThan(3);
    expect(looks.faults).toEqual([]);
  });

  it('repeats the canvas dot grid evenly, every dot alike', async () => {
    await openFromFileBrowser(page, 'assets/scenes', 'Main Menu.kvsc');
    const area = page.locator('.canvas-area');
    await area.waitFor();
    const dotRows = async () => {
      const box = (await area.boundingBox())!;
      // The band above the stage, which the fitted view always leaves free, away from the panels' edges.
      const png = (await page.screenshot({ clip: { x: box.x + 20, y: box.y, width: box.width - 60, height: 36 } })).toString('base64');
      return page.evaluate(async (base64) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d')!;
        context.drawImage(bitmap, 0, 0);
        const { data, width, height } = context.getImageData(0, 0, bitmap.width, bitmap.height);
        const at = (x: number, y: number) => { const i = (y * width + x) * 4; return data[i] + data[i + 1] + data[i + 2]; };
        const ground = at(1, 1);
        // For every device-pixel row that holds dots: each dot's run of pixels, as its shape.
        const shapes: string[][] = [];
        for (let y = 0; y < height; y++) {
          const row: string[] = [];
          let run: number[] = [];
          for (let x = 0; x < width; x++) {
            const value = at(x, y);
            if (Math.abs(value - ground) > 12) run.push(value);
            else if (run.length) { row.push(run.join(',')); run = []; }
          }
          if (row.length > 3) shapes.push(row.slice(1, -1));
        }
        return shapes;
      }, png);
    };
    // The view is fitted and the grid drawn at the area's own size some frames after the area shows.
    await expect.poll(dotRows).toSatisfy((rows: string[][]) => rows.length > 0 && rows.every((row) => new Set(row).size === 1));
  });
});

describe.each([1280, 700])('the German editor %i pixels wide', (width) => {
  /** Elements whose own text is wider than their box and that carry no title with the whole text. */
  const cutWithoutTooltip = (page: Page) => page.evaluate(() => [...document.querySelectorAll<HTMLElement>('body *')]
    .filter((element) => element.checkVisibility() && element.clientWidth > 0 && element.scrollWidth > element.clientWidth + 1)
    .filter((element) => [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent?.trim()))
    .filter((element) => !element.title && !element.parentElement?.title)
    .map((element) => `${element.tagName.toLowerCase()}.${element.className} "${element.textContent?.trim()}"`));

  it('cuts no text of the frame, the project settings or the inspector without a tooltip', async () => {
    const page = await templateProject({ language: 'de', width });
    expect(await cutWithoutTooltip(page)).toEqual([]);

    await chooseFromBrandMenu(page, 'Projekteinstellungen');
    const tabs = page.locator('.settings-tab');
    await tabs.first().waitFor();
    for (let index = 0; index < await tabs.count(); index++) {
      await tabs.nth(index).click();
      expect(await cutWithoutTooltip(page), await tabs.nth(index).textContent() ?? '').toEqual([]);
    }
    await page.locator('.draggable-window .window-close').first().click();
    if (width < 768) return;

    await openFromFileBrowser(page, 'assets/scenes', 'Main Menu.kvsc');
    await page.locator('.scene-editor').waitFor();
    for (const row of ['', 'Title', 'Play', 'Settings Panel']) {
      await page.locator('.scene-tree .tree-row', { hasText: row }).first().click();
      await page.locator('.scene-inspector-panel .insp-row').first().waitFor();
      expect(await cutWithoutTooltip(page), row || 'root').toEqual([]);
    }
  });
});
