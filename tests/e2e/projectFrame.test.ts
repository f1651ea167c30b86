// The frame's windows and panels in Chromium, through the whole editor with a test
// editor in two tool windows (tests/e2e/pages/projectFrame.ts).
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { readFixtureProject } from '../support/fixtureProject';
import { launchBrowser } from './support/browser';
import { chooseFromBrandMenu, openProjectFromHub, seedBrowserProject } from './support/editorRoad';
import { startVite, type ViteServer } from './support/viteServer';

const PROJECT = 'No Start';

describe('the project editor frame', () => {
  let browser: Browser;
  let vite: ViteServer;
  let page: Page;

  const stylesWindow = () => page.locator('[data-window-id="styleEditor"]');
  const boxOf = async (selector: string) => page.locator(selector).evaluate((element) => {
    const box = element.getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
    page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(`${vite.url}tests/e2e/pages/projectFrame.html`);
    const files = readFixtureProject('build-project');
    const settings = JSON.parse(new TextDecoder().decode(files.get('project.json')));
    delete settings['build.startScene'];
    files.set('project.json', new TextEncoder().encode(JSON.stringify({ ...settings, name: PROJECT })));
    await seedBrowserProject(page, 'no-start', files);
    await page.reload();
    await openProjectFromHub(page, PROJECT);
  });
  afterAll(async () => {
    await browser?.close();
    await vite?.close();
  });

  it('opens a tool window from the brand menu, maximises it at the top edge and restores it on the next drag', async () => {
    await chooseFromBrandMenu(page, 'Styles Manager');
    await stylesWindow().waitFor();
    await expect(stylesWindow().locator('.window-title').textContent()).resolves.toBe('Styles Manager');
    // The window asked for takes the focus, so the keyboard goes on inside it.
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('[data-window-id="styleEditor"] .window-content') != null)).toBe(true);
    // Hovering waits for the window to settle where it was placed.
    await stylesWindow().locator('.window-title').hover();
    await page.mouse.down();
    await page.mouse.move(400, 200, { steps: 4 });
    await page.mouse.move(400, 10, { steps: 4 });
    await page.mouse.up();
    await expect(stylesWindow().getAttribute('class')).resolves.toContain('window-maximised');
    const workspace = await boxOf('.frame-workspace');
    expect(await boxOf('[data-window-id="styleEditor"]')).toEqual(workspace);
    // A maximised window lies below the normal ones whatever its order.
    expect(await stylesWindow().evaluate((element) => getComputedStyle(element).zIndex)).toBe('1');

    await page.mouse.move(700, workspace.top + 10);
    await page.mouse.down();
    await page.mouse.move(720, 300, { steps: 4 });
    await page.mouse.up();
    await expect(stylesWindow().getAttribute('class')).resolves.toContain('window-normal');
    const restored = await boxOf('[data-window-id="styleEditor"]');
    expect(restored.width).toBe(500);
    // Restored under the pointer, which keeps 70 pixels of the title bar to its right.
    expect(restored.left).toBe(720 - (500 - 70));
  });

  it('Play without a start scene warns and opens the project settings', async () => {
    await page.getByRole('button', { name: 'Play' }).click();
    const warning = page.getByRole('dialog', { name: 'No Start Scene Set' });
    await expect(warning.locator('.dialog-message').textContent()).resolves.toBe('Set a start scene in Project Settings → Build before you can play your project.');
    await warning.getByRole('button', { name: 'OK' }).click();
    const settings = page.locator('[data-window-id="projectSettings"]');
    await settings.waitFor();
    // The store writes shortly after the change.
    await expect.poll(() => page.evaluate(() => localStorage.getItem('editor'))).toContain('"projectSettingsTab":"build"');
    // Its close button goes through the editor's handle, which closes a clean window at once.
    await settings.getByRole('button', { name: 'Close' }).click();
    await settings.waitFor({ state: 'detached' });
    await chooseFromBrandMenu(page, 'Project Settings');
    await settings.waitFor();
  });

  it('Close Project asks about a dirty window; Cancel keeps the project and the edits', async () => {
    await stylesWindow().locator('textarea').fill('unsaved words');
    await chooseFromBrandMenu(page, 'Close Project');
    const question = page.getByRole('dialog', { name: 'Unsaved Changes' });
    await expect(question.locator('.dialog-message').textContent()).resolves.toBe('Discard the edits in styleEditor?');
    await question.getByRole('button', { name: 'Cancel' }).click();
    await question.waitFor({ state: 'detached' });
    await expect(stylesWindow().locator('textarea').inputValue()).resolves.toBe('unsaved words');
    await expect(page.locator('[data-window-id="projectSettings"]').count()).resolves.toBe(1);
    await expect(page.locator('.project-editor').count()).resolves.toBe(1);

    // Leaving the page asks too, through the browser's own question. Headless Chromium
    // shows no such question, so the test reads the page's answer to the unload event.
    const unloadHeld = () => page.evaluate(() => {
      const event = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
    await expect(unloadHeld()).resolves.toBe(true);

    await chooseFromBrandMenu(page, 'Close Project');
    await page.getByRole('dialog', { name: 'Unsaved Changes' }).getByRole('button', { name: 'Discard' }).click();
    await page.locator(`[data-project-name="${PROJECT}"]`).waitFor();
    await expect(page.locator('.project-editor').count()).resolves.toBe(0);
    await expect(unloadHeld()).resolves.toBe(false);
  });

  it('keeps one bottom panel open at a time and clamps its drag handle', async () => {
    await openProjectFromHub(page, PROJECT);
    await expect(page.locator('.frame-file-browser-button').count()).resolves.toBe(0);
    await chooseFromBrandMenu(page, 'Animation Window');
    await page.locator('.frame-file-browser-button').waitFor();
    const animation = page.locator('[data-panel="animation"]');
    await page.waitForFunction(() => document.querySelector<HTMLElement>('[data-panel="fileBrowser"]')!.getBoundingClientRect().height === 0);
    const handle = await boxOf('[data-panel="animation"] .bottom-panel-handle');
    await page.mouse.move(handle.left + 200, handle.top + 3);
    await page.mouse.down();
    await page.mouse.move(handle.left + 200, 5, { steps: 3 });
    await page.mouse.up();
    await expect(animation.evaluate((element) => element.style.height)).resolves.toBe('600px');
    await page.mouse.move(handle.left + 200, handle.top + 3 - 320);
    await page.mouse.down();
    await page.mouse.move(handle.left + 200, 895, { steps: 3 });
    await page.mouse.up();
    await expect(animation.evaluate((element) => element.style.height)).resolves.toBe('160px');
    await page.locator('.frame-file-browser-button').click();
    await expect(page.locator('[data-panel="fileBrowser"]').evaluate((element) => element.style.height)).resolves.toBe('240px');
    await expect(animation.evaluate((element) => element.style.height)).resolves.toBe('0px');
  });

  it('with the animation panel open, every way of opening the file browser leaves that one panel open', async () => {
    const heights = () => page.evaluate(() => ['fileBrowser', 'animation'].map((panel) => document.querySelector<HTMLElement>(`[data-panel="${panel}"]`)!.style.height));
    const ways: [string, () => Promise<void>][] = [
      ['its button', () => page.locator('.frame-file-browser-button').click()],
      ['the brand menu', () => chooseFromBrandMenu(page, 'File Browser')],
      ['the workspace menu', async () => {
        await page.locator('.frame-workspace').click({ button: 'right', position: { x: 600, y: 300 } });
        await page.locator('.context-menu').getByText('Show File Browser', { exact: true }).click();
      }],
      ['a font group card', async () => {
        await chooseFromBrandMenu(page, 'Font Manager');
        await page.locator('[data-window-id="fontManager"] .font-group').getByText('Nova Mono').click();
      }],
    ];
    for (const [way, open] of ways) {
      await chooseFromBrandMenu(page, 'Animation Window');
      await expect.poll(heights, { message: 'the animation panel opens' }).toEqual(['0px', '160px']);
      await open();
      await expect.poll(heights, { message: `the file browser opened by ${way}` }).toEqual(['240px', '0px']);
    }
    await expect(page.locator('.frame-file-browser-button').count()).resolves.toBe(0);
    await page.locator('[data-window-id="fontManager"]').getByRole('button', { name: 'Close' }).click();
    await page.locator('[data-window-id="fontManager"]').waitFor({ state: 'detached' });
  });

  it('in the narrow layout hides the play controls and opens every window maximised', async () => {
    await page.setViewportSize({ width: 900, height: 800 });
    await page.locator('.frame-play').waitFor({ state: 'detached' });
    await page.locator('.frame-workspace').click({ button: 'right', position: { x: 600, y: 400 } });
    await page.locator('.context-menu').getByText('Styles Manager', { exact: true }).click();
    await stylesWindow().waitFor();
    await expect(stylesWindow().getAttribute('class')).resolves.toContain('window-maximised');
    await expect(stylesWindow().locator('.window-button').count()).resolves.toBe(1);
  });
});
