// Story imports and the character editor through the real editor page (dist/): a Ren'Py
// script imported from the Import menu, its character edited and saved, the same script
// imported again, a Twine HTML page whose scripts must not run, a story written with
// SugarCube macros typed in node by node, and a Twee upload.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, fileTile, openProjectFromHub, seedBrowserProject } from './support/editorRoad';
import { graphNodeBox, heldNode, openChapterFile } from './support/storyRoad';
import { importRenpyFile } from '../../editor/story/importers/importRenpy';

const FIXTURES = join(__dirname, '../fixtures/story-import');
const RENPY = 'my_story-part_1.rpy';
const encode = (text: string) => new TextEncoder().encode(text);

const site = useEditorSite();
let page: Page;
const errors: string[] = [];

beforeAll(async () => {
  page = await site.browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  await seedBrowserProject(page, 'Tales', new Map([
    ['project.json', encode(JSON.stringify({ name: 'Tales' }))],
    ['styles.json', encode('[]')],
    ['variables.json', encode('{}')],
    ['assets/images/smile.png', encode('not really a picture')],
    ['assets/characters/Broken.kvch', encode('{"key": "broken", "name": ')],
  ]));
  await page.reload();
  await page.getByRole('tab', { name: 'My Projects' }).click();
  await openProjectFromHub(page, 'Tales');
});

const readFile = (path: string) => page.evaluate(async (path) => {
  let dir = await (await (await navigator.storage.getDirectory()).getDirectoryHandle('projects')).getDirectoryHandle('Tales');
  const segments = path.split('/');
  for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment);
  return (await (await dir.getFileHandle(segments[segments.length - 1])).getFile()).text();
}, path);
const readJson = async (path: string) => JSON.parse(await readFile(path));

async function choose(open: () => Promise<void>, fileName: string, text = readFileSync(join(FIXTURES, fileName), 'utf8')): Promise<void> {
  const chooser = page.waitForEvent('filechooser');
  await open();
  await (await chooser).setFiles({ name: fileName, mimeType: 'text/plain', buffer: Buffer.from(text) });
}

/** The message of the dialog now shown, after which it is closed with OK. */
async function dialogMessage(title: string): Promise<string> {
  const dialog = page.getByRole('dialog').filter({ hasText: title });
  await dialog.waitFor();
  const message = await dialog.locator('.dialog-message').innerText();
  await dialog.getByRole('button', { name: 'OK' }).click();
  return message;
}

async function showFolder(path: string): Promise<void> {
  if (await page.locator('.frame-file-browser-button').isVisible()) await page.locator('.frame-file-browser-button').click();
  await page.locator(`.fm-tree-row[data-path="${path}"] .fm-tree-name`).click();
}

const tile = (name: string) => fileTile(page, name);

describe('story imports and the character editor', () => {
  it('imports a Ren\'Py script: the chapter as the importer reads it and one file per character', async () => {
    await choose(() => chooseFromBrandMenu(page, 'Import', 'RenPy Script'), RENPY);
    const message = await dialogMessage('Story imported');
    expect(message).toContain('assets/chapters/my_story_part_1.kvcp');
    expect(message).toContain('eileen.kvch, mara.kvch');
    const expected = importRenpyFile(readFileSync(join(FIXTURES, RENPY), 'utf8'), RENPY).chapter;
    expect(await readFile('assets/chapters/my_story_part_1.kvcp')).toBe(JSON.stringify(expected, null, 2));
    expect(await readJson('assets/characters/mara.kvch')).toEqual({
      key: 'm', name: '{color=#c8ffc8}Mara{/color}', description: '', tags: [], variants: {}, properties: {},
    });
    // The new files are in the registry.
    const registry = await readJson('file-metas.json');
    const paths = Object.values(registry.assets as Record<string, { path: string }>).map((meta) => meta.path);
    expect(paths).toEqual(expect.arrayContaining(['assets/chapters/my_story_part_1.kvcp', 'assets/characters/eileen.kvch']));

    // The chapter opens in the graph.
    await page.locator('.fm-crumb', { hasText: 'assets' }).first().click();
    await openChapterFile(page, 'my_story_part_1.kvcp');
    for (const id of ['start', 'caveentrance', 'friend_call']) await graphNodeBox(page, id).waitFor();
  });

  it('opens the character in its editor; a new variant is saved and reaches the registry', async () => {
    await showFolder('assets/characters');
    await tile('eileen.kvch').dblclick();
    const editor = page.locator('.characters-manager');
    await editor.locator('.sections').waitFor();
    expect(await editor.getByPlaceholder('e.g. hero').inputValue()).toBe('e');
    await editor.getByPlaceholder('e.g. hero').fill('Eileen Ward!');
    expect(await editor.getByPlaceholder('e.g. hero').inputValue()).toBe('eileen_ward');
    await editor.getByRole('button', { name: 'Add Variant' }).click();
    await page.locator('.dialog-input').fill('happy');
    await page.getByRole('button', { name: 'Add', exact: true }).click();
    await editor.locator('.variant-card', { hasText: 'happy' }).locator('.image-button').click();
    // The click that opens the menu must not also close it: past its closing fade it is still there.
    await page.locator('.context-menu').waitFor();
    await page.waitForTimeout(500);
    expect(await page.locator('.context-menu').isVisible()).toBe(true);
    await page.locator('.context-menu').getByText('smile.png', { exact: true }).click();
    await editor.locator('.save.dirty').click();
    await page.waitForFunction(() => !document.querySelector('.characters-manager .save.dirty'));
    expect(await readJson('assets/characters/eileen.kvch')).toEqual({
      key: 'eileen_ward', name: 'Eileen', description: '', tags: [],
      variants: { happy: { image: 'assets/images/smile.png', properties: {} } }, properties: {},
    });
    // What the node editor's character menu reads.
    const registry = await readJson('file-metas.json');
    const meta = Object.values(registry.assets as Record<string, { path: string; props: unknown }>).find((m) => m.path === 'assets/characters/eileen.kvch');
    expect(meta?.props).toEqual({ variants: ['happy'], key: 'eileen_ward' });

    // The node editor's character menu offers the new variant.
    // Closed once saved, without a question; it covered the chapter's start node.
    await page.locator('.draggable-window', { has: editor }).getByRole('button', { name: 'Close' }).click();
    await editor.waitFor({ state: 'detached' });
    await graphNodeBox(page, 'start').dblclick();
    await page.getByRole('button', { name: 'Change Character' }).click();
    await page.locator('.context-menu').getByText('eileen', { exact: true }).hover();
    await page.locator('.context-menu').getByText('Happy', { exact: true }).waitFor();
    await page.keyboard.press('Escape');
  });

  it('shows a character file that is not JSON as its error and never saves over it', async () => {
    await tile('Broken.kvch').dblclick();
    const editor = page.locator('.characters-manager').filter({ has: page.getByRole('alert') });
    await editor.getByRole('alert').waitFor();
    expect(await editor.locator('.save').isDisabled()).toBe(true);
    await editor.press('Control+s');
    expect(await readFile('assets/characters/Broken.kvch')).toBe('{"key": "broken", "name": ');
  });

  it('importing the same script again takes free names and keeps the characters', async () => {
    await choose(() => chooseFromBrandMenu(page, 'Import', 'RenPy Script'), RENPY);
    const message = await dialogMessage('Story imported');
    expect(message).toContain('assets/chapters/my_story_part_1_1.kvcp');
    expect(message).toContain('Kept the existing eileen.kvch, mara.kvch');
    expect((await readJson('assets/chapters/my_story_part_1_1.kvcp')).id).toBe('my_story_part_1_1');
    expect((await readJson('assets/characters/eileen.kvch')).variants).toHaveProperty('happy');
    // The registry keeps what the editors wrote into it: the character menu still offers the variant.
    const registry = await readJson('file-metas.json');
    const meta = Object.values(registry.assets as Record<string, { path: string; props: unknown }>).find((m) => m.path === 'assets/characters/eileen.kvch');
    expect(meta?.props).toEqual({ variants: ['happy'], key: 'eileen_ward' });
  });

  it('reads a Twine page without running its scripts or its image error handler', async () => {
    await choose(() => chooseFromBrandMenu(page, 'Import', 'Twine File'), 'lantern.html');
    expect(await dialogMessage('Story imported')).toContain('assets/chapters/the_lantern__the_well.kvcp');
    const chapter = await readJson('assets/chapters/the_lantern__the_well.kvcp');
    expect(chapter.nodes.map((node: { id: string }) => node.id)).toEqual(['gate', 'yard', 'well']);
    await page.waitForTimeout(300);
    expect(await page.evaluate(() => (window as { __importRan?: boolean }).__importRan)).toBeUndefined();
  });

  it('keeps the links of a story written with macros when the author types in its nodes', async () => {
    await choose(() => chooseFromBrandMenu(page, 'Import', 'Twine File'), 'sugarcube-tower.twee');
    expect(await dialogMessage('Story imported')).toContain('assets/chapters/the_clock_tower.kvcp');
    await showFolder('assets/images');
    await page.locator('.fm-crumb', { hasText: 'assets' }).first().click();
    await openChapterFile(page, 'the_clock_tower.kvcp');
    // The unreadable character's window from before would cover the graph.
    await page.locator('.draggable-window', { hasText: 'Character - Broken' }).getByRole('button', { name: 'Close' }).click();
    // Only the passage the source itself lacks stays a broken link.
    for (const [id, connections, brokenLinks] of [['start', ['stairs', 'door', 'market'], []], ['stairs', ['balcony', 'start'], []], ['balcony', [], ['The End']]] as const) {
      await graphNodeBox(page, id).dblclick();
      await page.locator('.node-editor .cm-content').click();
      await page.keyboard.press('Control+End');
      await page.keyboard.type(' and on');
      await expect.poll(() => heldNode(page, id).then((node) => node?.content)).toMatch(/ and on$/);
      expect(await heldNode(page, id)).toMatchObject({ connections, brokenLinks });
      const editor = page.locator('.draggable-window', { has: page.locator('.node-editor') });
      await editor.getByRole('button', { name: 'Close' }).click();
      await editor.waitFor({ state: 'detached' });
    }
  });

  it('a .twee upload in the file manager becomes a chapter instead of a stored file', async () => {
    await showFolder('assets/images');
    await choose(() => page.locator('.fm-btn[aria-label="Menu"]').click().then(() => page.locator('.context-menu').getByText('Upload Files', { exact: true }).click()), 'cave.twee');
    expect(await dialogMessage('Story imported')).toContain('assets/chapters/my_tale.kvcp');
    expect((await readJson('assets/chapters/my_tale.kvcp')).name).toBe('My Tale');
    expect(await tile('cave.twee').count()).toBe(0);
    expect(errors).toEqual([]);
  });
});
