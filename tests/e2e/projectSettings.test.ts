import { readdir, readFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { startVite, type ViteServer } from './support/viteServer';

const FIXTURE = fileURLToPath(new URL('../fixtures/build-project', import.meta.url));

/** The fixture project's files, paths to base64 bytes. */
async function fixtureFiles(): Promise<Record<string, string>> {
  const files: Record<string, string> = {};
  const walk = async (folder: string): Promise<void> => {
    for (const entry of await readdir(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) await walk(path);
      else files[relative(FIXTURE, path).split('\\').join('/')] = (await readFile(path)).toString('base64');
    }
  };
  await walk(FIXTURE);
  return files;
}

describe('project settings window in Chromium', () => {
  let browser: Browser;
  let vite: ViteServer;
  let context: BrowserContext;
  let page: Page;
  let files: Record<string, string>;

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
    files = await fixtureFiles();
  });
  afterAll(async () => {
    await browser?.close();
    await vite?.close();
  });

  beforeEach(async () => {
    await context?.close();
    context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
    page = await context.newPage();
    page.on('pageerror', (error) => console.error('page error:', error));
    await page.goto(`${vite.url}tests/e2e/pages/projectSettings.html`);
    await page.waitForSelector('body[data-ready="true"]');
    expect(await page.evaluate((projectFiles) => window.projectSettingsTest.openProject('Fixture', projectFiles), files)).toBe(true);
    await page.evaluate(() => window.projectSettingsTest.store.openWindow('projectSettings'));
    await page.getByRole('tab', { name: 'Project' }).waitFor();
  });

  const saveButton = () => page.getByRole('button', { name: 'Save Settings' });
  const settingsFile = () => page.evaluate(() => window.projectSettingsTest.settingsFile());

  it('saves a new start scene and display size, which the next Play uses', async () => {
    expect(await saveButton().isDisabled()).toBe(true);
    await page.getByRole('tab', { name: 'Build' }).click();
    await page.getByLabel('Start Scene').selectOption('Later');
    await page.getByRole('tab', { name: 'Display' }).click();
    await expect.poll(() => page.getByLabel('Reference Resolution').inputValue()).toBe('custom');
    await page.getByLabel('Reference Resolution').selectOption('1024x576');
    expect(await saveButton().isEnabled()).toBe(true);
    await saveButton().click();
    await expect.poll(() => saveButton().isDisabled()).toBe(true);
    // The button is also disabled while the write runs: the file is read until it holds the save.
    await expect.poll(settingsFile).toMatchObject({ 'build.startScene': 'Later', 'display.width': 1024, 'display.height': 576, 'project.author': 'Tester', id: 'fixture1' });

    await page.evaluate(() => window.projectSettingsTest.play());
    const frame = page.frameLocator('iframe.preview-frame-iframe');
    await frame.locator('#scene-container > .later-container').waitFor();
    const game = page.frames().find((candidate) => candidate.url().includes('/game-preview/'))!;
    expect(await game.evaluate('SceneManager.GetCurrentScene()')).toBe('later');
    // The computed size, not the box on screen, which scales in while the frame enters; the title bar adds 40.
    const size = await page.evaluate(() => { const style = getComputedStyle(document.querySelector('.preview-frame')!); return [style.width, style.height]; });
    expect(size).toEqual(['1024px', '616px']);
  });

  it('keeps the open tab in the editor store and follows it', async () => {
    await page.getByRole('tab', { name: 'Modules' }).click();
    expect(await page.evaluate(() => window.projectSettingsTest.editor.projectSettingsTab)).toBe('modules');
    await page.evaluate(() => { window.projectSettingsTest.editor.projectSettingsTab = 'build'; });
    await expect.poll(() => page.getByRole('tab', { name: 'Build' }).getAttribute('aria-selected')).toBe('true');
  });

  it('asks before closing with unsaved changes: Cancel keeps them, Discard closes', async () => {
    await page.getByLabel('Author').fill('Someone Else');
    await page.getByRole('button', { name: 'Close window' }).click();
    expect(await page.locator('.dialog-title').textContent()).toBe('Unsaved Changes');
    expect(await page.locator('.dialog-message').textContent()).toBe('Discard changes and close?');
    await page.locator('.dialog-btn-cancel').click();
    expect(await page.getByLabel('Author').inputValue()).toBe('Someone Else');
    expect(await saveButton().isEnabled()).toBe(true);

    await page.getByRole('button', { name: 'Close window' }).click();
    await page.locator('.dialog-btn-primary', { hasText: 'Discard' }).click();
    await expect.poll(() => page.locator('.project-settings').count()).toBe(0);
    expect((await settingsFile())['project.author']).toBe('Tester');
  });

  it('shows a failed write in an error dialog and keeps the changes unsaved', async () => {
    await page.getByRole('switch', { name: 'Generative AI' }).click();
    await page.evaluate(() => window.projectSettingsTest.failSettingsWrites(true));
    await saveButton().click();
    await expect.poll(() => page.locator('.dialog-title').textContent()).toBe('Settings not saved');
    expect(await page.locator('.dialog-message').textContent()).toContain('the disk is full');
    await page.locator('.dialog-btn-primary').click();
    expect(await saveButton().isEnabled()).toBe(true);
    expect(await page.getByRole('switch', { name: 'Generative AI' }).getAttribute('aria-checked')).toBe('true');
    expect(await page.evaluate(() => window.projectSettingsTest.store.readProjectSettings('project.generativeAIUsed', false))).toBe(false);

    await page.evaluate(() => window.projectSettingsTest.failSettingsWrites(false));
    await saveButton().click();
    await expect.poll(() => saveButton().isDisabled()).toBe(true);
    await expect.poll(async () => (await settingsFile())['project.generativeAIUsed']).toBe(true);
  });
});
