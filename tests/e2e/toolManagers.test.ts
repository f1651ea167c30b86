// The styles, fonts and variables windows through the built editor page in Chromium, with
// the local web-font stand-in in place of the public service.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startWebFontStandIn, type WebFontStandIn } from '../../tools/webFontStandIn.mjs';
import { readFixtureProject } from '../support/fixtureProject';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, openProjectFromHub, seedBrowserProject } from './support/editorRoad';

const PROJECT = 'Fixture <Game> & "Co" $1';
const FOLDER = 'build-project';

/** A project file as the browser-storage backend holds it, or null. */
async function projectFile(page: Page, path: string): Promise<string | null> {
  return page.evaluate(async ({ folder, path }) => {
    try {
      let dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects');
      dir = await dir.getDirectoryHandle(folder);
      const segments = path.split('/');
      for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment);
      return await (await (await dir.getFileHandle(segments[segments.length - 1])).getFile()).text();
    } catch {
      return null;
    }
  }, { folder: FOLDER, path });
}

async function folderNames(page: Page, path: string): Promise<string[]> {
  return page.evaluate(async ({ folder, path }) => {
    let dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects');
    dir = await dir.getDirectoryHandle(folder);
    try {
      for (const segment of path.split('/')) dir = await dir.getDirectoryHandle(segment);
    } catch {
      return [];
    }
    const names: string[] = [];
    for await (const name of (dir as unknown as { keys(): AsyncIterable<string> }).keys()) names.push(name);
    return names.sort();
  }, { folder: FOLDER, path });
}

const json = async (page: Page, path: string) => JSON.parse((await projectFile(page, path)) ?? 'null');

/** Reads the editor's notice that refused the variable form, and closes it. */
async function dismissRefusal(page: Page): Promise<string | null> {
  const notice = page.getByRole('dialog', { name: 'Variable Not Saved' });
  const message = await notice.locator('.dialog-message').textContent();
  await notice.getByRole('button', { name: 'OK' }).click();
  await notice.waitFor({ state: 'detached' });
  return message;
}

describe('the tool windows of styles, fonts and variables', () => {
  const site = useEditorSite();
  let fonts: WebFontStandIn;
  let page: Page;
  const alerts: string[] = [];

  beforeAll(async () => {
    fonts = await startWebFontStandIn(0);
  });
  afterAll(async () => {
    await fonts?.close();
  });

  beforeEach(async () => {
    await page?.context().close();
    page = await (await site.browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
    page.on('pageerror', (error) => console.error('page error:', error));
    alerts.length = 0;
    page.on('dialog', (dialog) => { alerts.push(dialog.message()); void dialog.accept(); });
    await page.goto(site.url);
    await page.evaluate((address) => {
      localStorage.setItem('app_settings_webFonts_cssEndpoint', JSON.stringify(address));
      localStorage.setItem('app_settings_webFonts_fileHost', JSON.stringify(address));
    }, fonts.address);
    await seedBrowserProject(page, FOLDER, readFixtureProject('build-project'));
    await page.reload();
    await openProjectFromHub(page, PROJECT);
  });

  it('adds, edits, deletes and undoes variables in variables.json, refusing bad input in the editor\'s dialog', async () => {
    await chooseFromBrandMenu(page, 'Variables Manager');
    const win = page.locator('[data-window-id="variablesManager"]');
    await win.getByText('2 variables').waitFor();

    await win.getByRole('button', { name: '+ Add Variable' }).click();
    await win.getByRole('button', { name: 'number' }).click();
    await win.getByRole('button', { name: 'Add Variable' }).click();
    expect(await dismissRefusal(page)).toBe('Please enter a variable name');
    await win.getByLabel('Variable Name *').fill('score');
    await win.getByRole('button', { name: 'Add Variable' }).click();
    expect(await dismissRefusal(page)).toBe('A variable with this name already exists');
    expect(alerts).toEqual([]);
    await win.getByLabel('Variable Name *').fill('lives');
    await win.getByRole('button', { name: 'Add Variable' }).click();
    await win.getByText('3 variables').waitFor();
    await expect.poll(() => json(page, 'variables.json')).toEqual({ score: 0, name: 'Ann', lives: 0 });

    await win.locator('.variable-card[data-name="name"] .variable-actions').click();
    await page.locator('.context-menu').getByText('Edit Variable', { exact: true }).click();
    expect(await win.getByLabel('Variable Name *').isDisabled()).toBe(true);
    await win.locator('.variable-value').fill('Bea');
    await win.getByRole('button', { name: 'Save Changes' }).click();
    await expect.poll(() => json(page, 'variables.json')).toEqual({ score: 0, name: 'Bea', lives: 0 });

    await win.locator('.variable-card[data-name="score"] .variable-actions').click();
    await page.locator('.context-menu').getByText('Delete Variable', { exact: true }).click();
    const confirm = page.getByRole('dialog', { name: 'Delete Variable' });
    expect(await confirm.locator('.dialog-message').textContent()).toBe('Delete score?');
    await confirm.getByRole('button', { name: 'Delete' }).click();
    await expect.poll(() => json(page, 'variables.json')).toEqual({ name: 'Bea', lives: 0 });

    await page.keyboard.press('Control+z');
    await expect.poll(() => json(page, 'variables.json')).toEqual({ name: 'Bea', lives: 0, score: 0 });
    expect(await win.locator('.variable-card[data-name="score"] .variable-preview').textContent()).toBe('0');

    // With the styles window in front and in use, Ctrl+Z is the styles window's, not this one's.
    await chooseFromBrandMenu(page, 'Styles Manager');
    const styles = page.locator('[data-window-id="styleEditor"]');
    await styles.getByText(/^\d+ styles?$/).click();
    await page.keyboard.press('Control+z');
    await page.waitForTimeout(200);
    expect(await json(page, 'variables.json')).toEqual({ name: 'Bea', lives: 0, score: 0 });
    await win.locator('.add-variable').focus();
    await page.keyboard.press('Control+z');
    await expect.poll(() => json(page, 'variables.json')).toEqual({ score: 0, name: 'Ann', lives: 0 });
  });

  it('saves a style with a preset, a group and an animation into styles.json and keeps its live preview on the target', async () => {
    await chooseFromBrandMenu(page, 'Styles Manager');
    const win = page.locator('[data-window-id="styleEditor"]');
    await win.getByRole('button', { name: '+ Add Style' }).click();
    await win.getByLabel('Style Key *').pressSequentially('Warning Box!');
    expect(await win.getByLabel('Style Key *').inputValue()).toBe('warning_box');
    const rules = win.locator('.style-css');
    await rules.getByRole('button', { name: 'Presets' }).click();
    await page.locator('.context-menu').getByText('Text', { exact: true }).hover();
    await page.locator('.context-menu').getByText('Bold', { exact: true }).click();
    await rules.getByRole('button', { name: '+ Add Rule' }).click();
    await rules.locator('textarea').nth(1).fill('color: rgb(0,0,0)');
    await win.getByRole('button', { name: /Advanced options/ }).click();
    await win.getByRole('button', { name: '+ Add Group' }).click();
    await win.locator('.group-selector').fill(':hover, html');
    const groupRules = win.locator('.group-css');
    await groupRules.getByRole('button', { name: '+ Add Rule' }).click();
    await groupRules.getByRole('button', { name: '+ Add Rule' }).click();
    await groupRules.locator('textarea').nth(0).fill('color: red');
    await groupRules.locator('textarea').nth(1).fill('x: y } body { display: none');
    await win.getByRole('button', { name: 'Animation presets' }).click();
    await page.locator('.context-menu').getByText('Pulse', { exact: true }).click();
    const sheet = await page.locator('#revealer-preview-style').textContent();
    expect(sheet?.split('\n')).toEqual([
      '.revealer-preview-target { font-weight: bold; color: rgb(0,0,0); animation: pulse 1.5s ease infinite; }',
      '.revealer-preview-target:hover, .revealer-preview-targethtml { color: red; }',
      '@keyframes pulse { 0%, 100% { opacity: 1 } 50% { opacity: 0.4 } }',
    ]);
    expect(await page.evaluate(() => getComputedStyle(document.body).display)).toBe('block');
    expect(await win.locator('.keyframe-body-editor .cm-content').textContent()).toBe('0%, 100% { opacity: 1 } 50% { opacity: 0.4 }');
    await win.getByRole('button', { name: 'Add Style', exact: true }).click();
    await win.locator('.style-card[data-key="warning_box"]').waitFor();
    const saved = (await json(page, 'styles.json')) as { key: string }[];
    expect(saved.find((style) => style.key === 'warning_box')).toEqual({
      key: 'warning_box',
      css: ['font-weight: bold', 'color: rgb(0,0,0)', 'animation: pulse 1.5s ease infinite'],
      groups: [{ selector: ':hover, html', css: ['color: red', 'x: y } body { display: none'] }],
      animations: [{ key: 'pulse', animation: '0%, 100% { opacity: 1 } 50% { opacity: 0.4 }' }],
    });
    expect(await page.locator('#revealer-preview-style').textContent()).toBe('');

    // Duplicate, then undo it from the page.
    await win.locator('.style-card[data-key="warning_box"] .style-actions').click();
    await page.locator('.context-menu').getByText('Duplicate Style', { exact: true }).click();
    await win.locator('.style-card[data-key="warning_box_copy"]').waitFor();
    await page.keyboard.press('Control+z');
    await win.locator('.style-card[data-key="warning_box_copy"]').waitFor({ state: 'detached' });
  });

  it('types into the rule that "+ Add Rule" made, in the style and in a group', async () => {
    await chooseFromBrandMenu(page, 'Styles Manager');
    const win = page.locator('[data-window-id="styleEditor"]');
    await win.getByRole('button', { name: '+ Add Style' }).click();
    await win.getByRole('button', { name: /Advanced options/ }).click();
    await win.getByRole('button', { name: '+ Add Group' }).click();
    for (const list of [win.locator('.style-css'), win.locator('.group-css')]) {
      await list.getByRole('button', { name: '+ Add Rule' }).click();
      await page.keyboard.type('color: rgb(1, 2, 3)');
      await list.getByRole('button', { name: '+ Add Rule' }).click();
      await page.keyboard.type('font-weight: bold');
      expect(await list.locator('textarea').evaluateAll((fields) => fields.map((field) => (field as HTMLTextAreaElement).value)))
        .toEqual(['color: rgb(1, 2, 3)', 'font-weight: bold']);
    }
  });

  it('downloads a family from the service into assets/fonts and offers a failed one again', async () => {
    await chooseFromBrandMenu(page, 'Font Manager');
    const win = page.locator('[data-window-id="fontManager"]');
    await win.locator('.font-group').getByText('Nova Mono').waitFor();
    await win.getByRole('tab', { name: 'Download Fonts' }).click();
    // The project's Nova Mono folder holds a font file but no stylesheet: not a finished download.
    await win.getByRole('textbox', { name: 'Search fonts…' }).fill('Nova Mono');
    await win.locator('.font-family[data-family="Nova Mono"]').getByRole('button', { name: 'Download' }).waitFor();
    expect(await win.locator('.font-installed').count()).toBe(0);
    await win.getByRole('textbox', { name: 'Search fonts…' }).fill('Open Sans');
    const card = win.locator('.font-family[data-family="Open Sans"]');
    await card.getByRole('button', { name: 'Download' }).click();
    await card.getByText('✓ Installed').waitFor();

    const asked = fonts.requests.find((request) => request.path === '/css2' && request.families[0]?.startsWith('Open Sans:ital'));
    expect(asked?.search).toBe('?family=Open+Sans:ital,wght@0,100;0,200;0,300;0,400;0,500;0,600;0,700;0,800;0,900;1,100;1,200;1,300;1,400;1,500;1,600;1,700;1,800;1,900&display=swap');
    expect(await folderNames(page, 'assets/fonts/Open Sans')).toEqual(['OpenSans-400.woff2', 'OpenSans-400italic.woff2', 'OpenSans-700.woff2', 'OpenSans-700italic.woff2', 'OpenSans.css']);
    const css = (await projectFile(page, 'assets/fonts/Open Sans/OpenSans.css')) ?? '';
    expect(css.split('\n\n')[0]).toBe("@font-face {\n  font-family: 'Open Sans';\n  font-style: normal;\n  font-weight: 400;\n  font-display: swap;\n  src: url('./OpenSans-400.woff2') format('woff2');\n}");
    // Files from the latin blocks only, and nothing from the service's own file host.
    expect(fonts.requests.filter((request) => request.path.startsWith('/s/opensans/')).map((request) => request.path)).toEqual([
      '/s/opensans/v1/400-latin-0.woff2', '/s/opensans/v1/400i-latin-1.woff2', '/s/opensans/v1/700-latin-2.woff2', '/s/opensans/v1/700i-latin-3.woff2',
    ]);

    for (const [family, message] of [
      ['Inter', 'Download failed: Google Fonts returned 500'],
      ['Lato', 'Download failed: No font data found'],
      ['Merriweather', 'Download failed: Font file fetch failed (404)'],
    ]) {
      await win.getByRole('textbox', { name: 'Search fonts…' }).fill(family);
      const failing = win.locator(`.font-family[data-family="${family}"]`);
      await failing.getByRole('button', { name: 'Download' }).click();
      await expect.poll(() => win.locator('.font-error').textContent()).toBe(message);
      await failing.getByRole('button', { name: 'Download' }).waitFor();
      expect(await folderNames(page, `assets/fonts/${family}`)).toEqual([]);
    }

    await win.getByRole('tab', { name: /Installed/ }).click();
    await expect.poll(() => win.locator('.font-group .font-variants').allTextContents()).toContain('400, 400i, 700, 700i');
  });
});
