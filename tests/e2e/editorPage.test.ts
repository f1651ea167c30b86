// The built editor page (dist/) from the hub to a preview, in Chromium.
import JSZip from 'jszip';
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { readFile } from 'node:fs/promises';
import { readFixtureProject } from '../support/fixtureProject';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, openFromFileBrowser, openProjectFromHub, seedBrowserProject } from './support/editorRoad';

const GAME = 'Fixture <Game> & "Co" $1';
const BROKEN = 'Broken Scripts';
const CORRUPT = 'Corrupt Scene';

describe('the editor page from the hub to a preview', () => {
  const site = useEditorSite();
  let page: Page;

  beforeAll(async () => {
    page = await site.browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(site.url);
    await seedBrowserProject(page, 'build-project', readFixtureProject('build-project'));
    // The same project with a scene script that does not parse, and markup in the error.
    const broken = readFixtureProject('build-project');
    const settings = JSON.parse(new TextDecoder().decode(broken.get('project.json')));
    broken.set('project.json', new TextEncoder().encode(JSON.stringify({ ...settings, name: BROKEN, id: 'broken1' })));
    broken.set('assets/scripts/Menu Script.kvss', new TextEncoder().encode('<img src=x onerror="window.injected=1">'));
    await seedBrowserProject(page, 'broken', broken);
    // The same project with a scene file that is not JSON at all.
    const corrupt = readFixtureProject('build-project');
    corrupt.set('project.json', new TextEncoder().encode(JSON.stringify({ ...settings, name: CORRUPT, id: 'corrupt1' })));
    corrupt.set('assets/scenes/Later.kvsc', new TextEncoder().encode('{ "version": 1, "root": '));
    await seedBrowserProject(page, 'corrupt', corrupt);
    await page.reload();
  });

  it('boots into the hub and opens a browser-storage project in the frame', async () => {
    expect(await page.title()).toBe('Project Korvel');
    await page.locator(`[data-project-name="${BROKEN}"]`).waitFor();
    await openProjectFromHub(page, GAME);
    // The project's name comes from its file and is shown as text.
    await expect(page.locator('.frame-project-name').textContent()).resolves.toBe(GAME);
    await expect(page.getByRole('button', { name: 'Play' }).isEnabled()).resolves.toBe(true);
    await expect(page.locator('.frame-notice').textContent()).resolves.toContain('0.8.7 Open Beta');
  });

  it('plays the project from its start scene in the preview', async () => {
    const [popup] = await Promise.all([page.waitForEvent('popup'), page.getByRole('button', { name: 'Play' }).click()]);
    await popup.waitForFunction(() => document.querySelector('.main_menu-container .scene-tex-title0001')?.textContent === 'Main Menu');
    expect(await popup.evaluate('SceneManager.GetCurrentScene()')).toBe('main_menu');
    await popup.close();
    await page.locator('.frame-play-button:not([disabled])').waitFor();
  });

  it('opens the build window from the main menu, builds the project and downloads the zip', async () => {
    await chooseFromBrandMenu(page, 'Build');
    const window = page.locator('.draggable-window', { has: page.locator('.window-title', { hasText: 'Build' }) });
    await window.getByRole('button', { name: 'Build Project' }).click();
    await window.getByText('Done', { exact: true }).waitFor({ timeout: 60000 });
    const [download] = await Promise.all([page.waitForEvent('download'), window.getByRole('button', { name: 'Download ZIP' }).click()]);
    // The browser turns the name's reserved characters into "_".
    expect(download.suggestedFilename()).toMatch(/^Fixture _Game_ & _Co_ \$1_build\.zip$/);
    await window.locator('.window-close').click();
  });

  it('opens a text file and a picture from the file browser by double-click', async () => {
    await openFromFileBrowser(page, 'assets', 'notes.txt');
    await page.locator('.draggable-window .viewer-name', { hasText: 'notes.txt' }).waitFor();
    await openFromFileBrowser(page, 'assets/Images', 'Hero.PNG');
    await page.locator('.draggable-window .viewer-name', { hasText: 'Hero.PNG' }).waitFor();
    const closes = page.locator('.draggable-window .window-close');
    while (await closes.count() > 0) await closes.first().click();
  });

  it('Close Project returns to the hub, where a project with a broken scene script fails validation', async () => {
    await chooseFromBrandMenu(page, 'Close Project');
    await openProjectFromHub(page, BROKEN);
    await page.getByRole('button', { name: 'Play' }).click();
    const dialog = page.getByRole('dialog', { name: 'Scene Validation Failed' });
    await dialog.waitFor();
    const message = await dialog.locator('.dialog-message').textContent();
    expect(message).toMatch(/^Main Menu: .+/);
    // The error quotes the script; it is shown as text, never as markup.
    expect(await dialog.locator('img').count()).toBe(0);
    expect(await page.evaluate(() => (window as { injected?: number }).injected)).toBeUndefined();
    await dialog.getByRole('button', { name: 'OK' }).click();
    await page.locator('.frame-play-button:not([disabled])').waitFor();
    expect(page.context().pages()).toHaveLength(1);
  });

  it('exports the project as "<project name>.korvel"', async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), chooseFromBrandMenu(page, 'Export', 'Export Project')]);
    expect(download.suggestedFilename()).toBe(`${BROKEN}.korvel`);
    const zip = await JSZip.loadAsync(await readFile((await download.path())!));
    expect(zip.file('project.json')).not.toBeNull();
    expect(zip.file('assets/scenes/Main Menu.kvsc')).not.toBeNull();
  });

  it('imports a Korvel pack and names it and its author as text', async () => {
    const pack = new JSZip();
    pack.file('Forest/credits.kvcd', JSON.stringify({ version: 1, name: '<b>Woods</b>', author: '<i>Ann</i>' }));
    pack.file('Forest/tree.png', new Uint8Array([1, 2, 3]));
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), chooseFromBrandMenu(page, 'Import', 'Korvel Pack')]);
    await chooser.setFiles({ name: 'Forest.kv-pack', mimeType: 'application/zip', buffer: await pack.generateAsync({ type: 'nodebuffer' }) });
    const dialog = page.getByRole('dialog', { name: 'Pack Imported' });
    await expect(dialog.locator('.dialog-message').textContent()).resolves.toBe('"<b>Woods</b>" by <i>Ann</i> was imported into assets/Forest.');
    expect(await dialog.locator('b, i').count()).toBe(0);
    await dialog.getByRole('button', { name: 'OK' }).click();
  });

  it('stops Play at a scene that is not valid JSON and names its file', async () => {
    await chooseFromBrandMenu(page, 'Close Project');
    await openProjectFromHub(page, CORRUPT);
    await page.getByRole('button', { name: 'Play' }).click();
    const dialog = page.getByRole('dialog', { name: 'Preview Failed' });
    await dialog.waitFor();
    expect(await dialog.locator('.dialog-message').textContent()).toMatch(/^Later\.kvsc - build failed: not valid JSON/);
    await dialog.getByRole('button', { name: 'OK' }).click();
    expect(page.context().pages()).toHaveLength(1);
  });
});
