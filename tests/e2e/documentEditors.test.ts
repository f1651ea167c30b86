// Every document editor through the real editor page (dist/), on one road: open, edit, undo
// back to the saved state, save, reload with and without kept edits, close with and without
// edits. Dirty means "differs from what the file holds", so the road checks the save mark and
// the close question at each step, including a reload after a save, which must come back clean.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { addFromContextMenu, openFromFileBrowser, openProjectFromHub, readProjectFile, seedBrowserProject } from './support/editorRoad';
import { getFileDefault } from '../../editor/project/fileDefaults';

const site = useEditorSite({ webgl: true });

const encode = (text: string) => new TextEncoder().encode(text);
const FILES: Array<[string, string, string]> = [
  ['assets/chapters/Tale.kvcp', 'chapter', getFileDefault('chapter.kvcp')!],
  ['assets/scenes/Menu.kvsc', 'scene', getFileDefault('scene.kvsc')!],
  ['assets/scenes/Room.kv3d', 'scene3d', getFileDefault('scene.kv3d')!],
  ['assets/characters/Hero.kvch', 'character', getFileDefault('character.kvch')!],
];
const registry = JSON.stringify({
  version: 1,
  assets: Object.fromEntries(FILES.map(([path, type], i) => [`40000000-0000-4000-8000-00000000000${i}`, { path, type, copyToBuild: true, props: {} }])),
});

let made = 0;
async function openProject(): Promise<Page> {
  const page = await site.browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on('pageerror', (error) => console.error('page error:', error));
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  made += 1;
  const project = `Documents ${process.pid} ${made}`;
  await seedBrowserProject(page, project, new Map([
    ['project.json', encode(JSON.stringify({ name: project, 'modules.3d': true }))],
    ['file-metas.json', encode(registry)],
    ['styles.json', encode('[]')],
    ['variables.json', encode('{}')],
    ...FILES.map(([path, , text]) => [path, encode(text)] as [string, Uint8Array]),
  ]));
  await page.reload();
  await page.getByRole('tab', { name: 'My Projects' }).click();
  await openProjectFromHub(page, project);
  Object.assign(page, { projectName: project });
  return page;
}
const projectOf = (page: Page) => (page as Page & { projectName: string }).projectName;

interface DocumentCase {
  name: string;
  folder: string;
  tile: string;
  path: string;
  root: string;
  dirtyMark: string;
  /** Makes one edit the file does not hold. */
  edit(page: Page): Promise<void>;
  /** True while the edit is shown. */
  shows(page: Page): Promise<boolean>;
  /** Where a press gives the window its keys without landing in a text field. */
  focus: string;
  undoes: boolean;
  /** Whether unsaved edits are kept over a reload of the page. */
  keepsEdits: boolean;
}

const CASES: DocumentCase[] = [
  {
    name: 'chapter', folder: 'assets/chapters', tile: 'Tale', path: 'assets/chapters/Tale.kvcp', root: '.chapter-editor',
    dirtyMark: '.chapter-editor .chapter-save.dirty', focus: '.chapter-editor .chapter-crumb', undoes: true, keepsEdits: true,
    edit: async (page) => {
      await page.locator('.graph-node[data-node-id="start"] .graph-node-box').click({ button: 'right' });
      await page.locator('.context-menu').getByText('Duplicate', { exact: true }).click();
    },
    shows: async (page) => (await page.locator('.chapter-editor .graph-node').count()) > JSON.parse(getFileDefault('chapter.kvcp')!).nodes.length,
  },
  {
    name: '2D scene', folder: 'assets/scenes', tile: 'Menu', path: 'assets/scenes/Menu.kvsc', root: '.scene-editor',
    dirtyMark: '.scene-canvas .tool.save.dirty', focus: '.scene-tree .root-row', undoes: true, keepsEdits: true,
    edit: (page) => addFromContextMenu(page, '.scene-tree .root-row', 'Container'),
    shows: async (page) => (await page.locator('.scene-tree .tree-row .name').allTextContents()).includes('container'),
  },
  {
    name: '3D scene', folder: 'assets/scenes', tile: 'Room', path: 'assets/scenes/Room.kv3d', root: '.scene3d-editor',
    dirtyMark: '.viewport3d .tool.save.dirty', focus: '.tree3d .root-row', undoes: false, keepsEdits: true,
    edit: (page) => addFromContextMenu(page, '.tree3d .root-row', 'Mesh'),
    shows: async (page) => (await page.locator('.tree3d .tree-row .name').allTextContents()).includes('mesh'),
  },
  {
    name: 'character', folder: 'assets/characters', tile: 'Hero', path: 'assets/characters/Hero.kvch', root: '.characters-manager',
    dirtyMark: '.characters-manager .save.dirty', focus: '.characters-manager .crumb', undoes: true, keepsEdits: false,
    edit: async (page) => {
      const name = page.locator('.characters-manager input[type="text"]').first();
      await name.fill(`${await name.inputValue()} Jr`);
      await page.locator('.characters-manager .crumb').click();
    },
    shows: async (page) => (await page.locator('.characters-manager .crumb').textContent()) !== JSON.parse(getFileDefault('character.kvch')!).name,
  },
];

async function expectClean(page: Page, c: DocumentCase): Promise<void> {
  await expect.poll(() => page.locator(c.dirtyMark).count()).toBe(0);
}
async function expectDirty(page: Page, c: DocumentCase): Promise<void> {
  await expect.poll(() => page.locator(c.dirtyMark).count()).toBe(1);
}

async function open(page: Page, c: DocumentCase): Promise<void> {
  await openFromFileBrowser(page, c.folder, c.tile);
  await page.locator(c.root).waitFor();
}

/** Closes the window; answers whether it asked about unsaved changes (and discards them when it did). */
async function close(page: Page, c: DocumentCase): Promise<boolean> {
  await page.locator('.draggable-window', { has: page.locator(c.root) }).locator('.window-close').click();
  const question = page.getByRole('dialog').filter({ has: page.getByRole('button', { name: 'Discard' }) });
  const asked = await Promise.race([
    question.waitFor().then(() => true),
    page.locator(c.root).waitFor({ state: 'detached' }).then(() => false),
  ]);
  if (asked) await question.getByRole('button', { name: 'Discard' }).click();
  await page.locator(c.root).waitFor({ state: 'detached' });
  return asked;
}

async function reload(page: Page, c: DocumentCase): Promise<void> {
  await page.reload();
  await page.locator(c.root).waitFor();
  // Anything the restore counts as an edit lands within a few frames; give it time to.
  await page.waitForTimeout(800);
}

describe('every document editor', () => {
  it.each(CASES)('keeps its dirty mark to "differs from what the file holds": $name', async (c) => {
    const page = await openProject();
    await open(page, c);
    await page.waitForTimeout(800);
    await expectClean(page, c);

    // An edit, undone back to the file's state, leaves the document clean.
    await c.edit(page);
    await expectDirty(page, c);
    if (c.undoes) {
      await page.waitForTimeout(700);
      await page.locator(c.focus).click();
      await page.keyboard.press('Control+z');
      await expect.poll(() => c.shows(page)).toBe(false);
      await expectClean(page, c);
      await c.edit(page);
      await expectDirty(page, c);
    }

    // Saved, it is clean, and a reload brings it back clean: closing then asks nothing.
    await page.locator(c.focus).click();
    await page.keyboard.press('Control+s');
    await expectClean(page, c);
    expect(await readProjectFile(page, projectOf(page), c.path)).not.toBe(FILES.find(([path]) => path === c.path)![2]);
    await reload(page, c);
    await expect.poll(() => c.shows(page)).toBe(true);
    await expectClean(page, c);
    expect(await close(page, c)).toBe(false);

    // Edited again: a reload keeps the edit, still unsaved, where the editor keeps its edits;
    // closing then asks.
    await open(page, c);
    await c.edit(page);
    await expectDirty(page, c);
    if (c.keepsEdits) {
      await page.waitForTimeout(300);
      await reload(page, c);
      await expectDirty(page, c);
    }
    expect(await close(page, c)).toBe(true);
    await page.context().close();
  });
});
