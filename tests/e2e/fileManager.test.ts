import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { fileTile } from './support/editorRoad';
import { startVite, type ViteServer } from './support/viteServer';

const SCENE = JSON.stringify({ version: 1, name: 'Main', root: { id: '__root__', name: 'Main', type: 'container', props: {}, children: [] } });
const PROJECT: Record<string, string> = {
  'project.json': JSON.stringify({ name: 'Woods', 'project.author': 'Jane', 'build.splashScreens': [] }),
  'assets/scenes/Main.kvsc': SCENE,
  'assets/scenes/untitled.kvsc': SCENE,
  'assets/images/a.png': 'a',
  'assets/images/b.png': 'b',
  'assets/images/c.png': 'c',
  'assets/Forest/oak.png': 'oak',
  'assets/Forest/sub/moss.png': 'moss',
};

describe('file manager in Chromium', () => {
  let browser: Browser;
  let vite: ViteServer;
  let context: BrowserContext;
  let page: Page;
  let downloads: string;

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
    downloads = await mkdtemp(join(tmpdir(), 'korvel-fm-'));
  });
  afterAll(async () => {
    await browser?.close();
    await vite?.close();
    await rm(downloads, { recursive: true, force: true });
  });

  async function openProject(name: string, files: Record<string, string>): Promise<void> {
    expect(await page.evaluate(([projectName, projectFiles]) => window.fileManagerTest.openProject(projectName, projectFiles), [name, files] as const)).toBe(true);
    await page.locator('.fm-tree-row[data-path="assets/scenes"]').waitFor();
  }

  beforeEach(async () => {
    await context?.close();
    context = await browser.newContext({ viewport: { width: 1200, height: 700 }, acceptDownloads: true });
    page = await context.newPage();
    page.on('pageerror', (error) => console.error('page error:', error));
    await page.goto(`${vite.url}tests/e2e/pages/fileManager.html`);
    await page.waitForSelector('body[data-ready="true"]');
    await openProject('Woods', PROJECT);
  });

  const tile = (name: string) => fileTile(page, name);
  const currentPath = () => page.evaluate(() => window.fileManagerTest.store.currentPath.join('/'));
  const menuItem = (label: string) => page.locator('.context-menu-item', { hasText: new RegExp(`^\\s*${label}\\s*$`) });
  const list = (path: string) => page.evaluate((folder) => window.fileManagerTest.list(folder), path);

  it('goes into folders by double-click and the tree, then Back and Forward', async () => {
    await tile('scenes').dblclick();
    await expect.poll(currentPath).toBe('assets/scenes');
    await page.locator('.fm-tree-row[data-path="assets/images"] .fm-tree-name').click();
    await expect.poll(currentPath).toBe('assets/images');
    const back = page.getByRole('button', { name: 'Back' });
    const forward = page.getByRole('button', { name: 'Forward' });
    await back.click();
    await expect.poll(currentPath).toBe('assets/scenes');
    await back.click();
    await expect.poll(currentPath).toBe('assets');
    expect(await back.isDisabled()).toBe(true);
    await forward.click();
    await expect.poll(currentPath).toBe('assets/scenes');
    await page.locator('.fm-crumb', { hasText: 'assets' }).click();
    await expect.poll(currentPath).toBe('assets');
    expect(await forward.isDisabled()).toBe(true);
  });

  it('box-selects two files and deletes them after the exact confirmation', async () => {
    await tile('images').dblclick();
    await tile('c.png').waitFor();
    const first = (await tile('a.png').boundingBox())!;
    const second = (await tile('b.png').boundingBox())!;
    const area = (await page.getByTestId('file-area').boundingBox())!;
    await page.mouse.move(first.x + 10, area.y + area.height - 10);
    await page.mouse.down();
    await page.mouse.move(second.x + second.width - 10, first.y + first.height / 2, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => page.locator('.fm-status').textContent()).toContain('3 items · 2 selected');

    await page.getByRole('button', { name: 'Menu' }).click();
    await menuItem('Selected Files').hover();
    await menuItem('Delete').click();
    await expect.poll(() => page.locator('.dialog-title').textContent()).toBe('Delete 2 items');
    expect(await page.locator('.dialog-message').textContent()).toBe('Delete 2 items? This cannot be undone.');
    await page.locator('.dialog-btn-danger', { hasText: 'Delete' }).click();
    await expect.poll(() => list('assets/images')).toEqual(['c.png']);
    await expect.poll(() => page.locator('.fm-tile').count()).toBe(1);
  });

  it('draws only the tiles and rows near the shown part of a big folder, and box-selects where they sit', async () => {
    // A listing of 1,000 files, as the folder listing hands it to the file area.
    await page.evaluate(() => {
      const folder = ['assets', 'many'];
      window.fileManagerTest.store.currentPath = folder;
      window.fileManagerTest.store.fileEntries = Array.from({ length: 1000 }, (_, i) => ({
        name: `file_${i}.txt`, fullPath: [...folder, `file_${i}.txt`], containingPath: folder, id: `assets/many/file_${i}.txt`, kind: 'file' as const, size: 10,
      }));
    });
    await tile('file_0.txt').waitFor();
    const area = page.getByTestId('file-area');
    const drawnTiles = () => page.locator('.fm-tile').count();
    expect(await drawnTiles()).toBeGreaterThan(10);
    expect(await drawnTiles()).toBeLessThan(200);

    await area.evaluate((element) => { element.scrollTop = element.scrollHeight; });
    await tile('file_999.txt').waitFor();
    const inView = await page.evaluate(() => {
      const shown = document.querySelector('[data-testid="file-area"]')!.getBoundingClientRect();
      const last = [...document.querySelectorAll('.fm-tile')].find((element) => element.textContent?.includes('file_999.txt'))!.getBoundingClientRect();
      return last.top >= shown.top && last.bottom <= shown.bottom;
    });
    expect(inView).toBe(true);
    expect(await drawnTiles()).toBeLessThan(200);

    // From the area's left margin across two rows in the middle of the folder: the selection is
    // the tiles drawn under the box.
    await area.evaluate((element) => { element.scrollTop = element.scrollHeight / 2; });
    await page.waitForFunction(() => !document.querySelector('.fm-tile-name')?.textContent?.startsWith('file_0.txt') && document.querySelectorAll('.fm-tile').length > 0);
    const box = (await area.boundingBox())!;
    const start = { x: box.x + 3, y: box.y + box.height / 2 - 60 };
    const end = { x: box.x + 300, y: box.y + box.height / 2 + 60 };
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(end.x, end.y, { steps: 5 });
    const under = await page.evaluate(([from, to]) => [...document.querySelectorAll<HTMLElement>('.fm-tile')].filter((element) => {
      const rect = element.getBoundingClientRect();
      return rect.left <= to.x && from.x <= rect.right && rect.top <= to.y && from.y <= rect.bottom;
    }).map((element) => element.dataset.entryId).sort(), [start, end] as const);
    await page.mouse.up();
    expect(under.length).toBeGreaterThan(2);
    const selected = await page.locator('.fm-tile.selected').evaluateAll((elements) => elements.map((element) => (element as HTMLElement).dataset.entryId).sort());
    expect(selected).toEqual(under);
    await expect.poll(() => page.locator('.fm-status').textContent()).toContain(`1000 items · ${under.length} selected`);

    await page.getByRole('searchbox').fill('file_99');
    await expect.poll(drawnTiles).toBe(11);
    await page.getByRole('searchbox').fill('');
    await expect.poll(() => page.locator('.fm-status').textContent()).toContain('1000 items');
    expect(await drawnTiles()).toBeLessThan(200);

    // A key that still fills the shown part gives the tiles already drawn their new entries
    // instead of building new ones, and each tile then acts for the entry it shows.
    await page.evaluate(() => document.querySelectorAll('.fm-tile').forEach((element) => element.setAttribute('data-drawn-before', '')));
    await page.getByRole('searchbox').fill('file_1');
    await expect.poll(() => page.locator('.fm-status').textContent()).toContain('111 items');
    expect(await page.locator('.fm-tile:not([data-drawn-before])').count()).toBe(0);
    const third = page.locator('.fm-tile').nth(2);
    expect(await third.getAttribute('data-entry-id')).toBe('assets/many/file_11.txt');
    await third.click();
    expect(await page.locator('.fm-tile.selected').evaluateAll((elements) => elements.map((element) => element.textContent?.trim()))).toEqual([expect.stringMatching(/^file_11\.txt/)]);
    await page.getByRole('searchbox').fill('');

    await page.getByRole('button', { name: 'List view' }).click();
    await page.locator('.fm-row').first().waitFor();
    await area.evaluate((element) => { element.scrollTop = element.scrollHeight; });
    await page.locator('.fm-row', { hasText: 'file_999.txt' }).waitFor();
    expect(await page.locator('.fm-row').count()).toBeLessThan(200);
  });

  it('uploads a chosen file into the folder shown and registers it', async () => {
    await tile('images').dblclick();
    await tile('a.png').waitFor();
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser'),
      (async () => {
        await page.getByRole('button', { name: 'Menu' }).click();
        await menuItem('Upload Files').click();
      })(),
    ]);
    await chooser.setFiles([{ name: 'hero.webp', mimeType: 'image/webp', buffer: Buffer.from('webp') }]);
    await tile('hero.webp').waitFor();
    expect(await page.evaluate(() => window.fileManagerTest.registered('assets/images/hero.webp'))).toBe('image');
    expect(await page.evaluate(() => window.fileManagerTest.read('assets/images/hero.webp'))).toBe('webp');
  });

  it('moves a file dragged onto a folder tile, keeping its record', async () => {
    await tile('images').dblclick();
    await tile('a.png').waitFor();
    const id = await page.evaluate(() => window.fileManagerTest.store.getFileMeta('assets/images/a.png')?.id);
    await page.locator('.fm-tree-row[data-path="assets"] .fm-chevron').waitFor();
    await tile('a.png').dragTo(page.locator('.fm-tree-row[data-path="assets/Forest"]'));
    await expect.poll(() => list('assets/Forest')).toEqual(['a.png', 'oak.png', 'sub']);
    // The source goes only once the copy has been read back, a moment after the copy shows.
    await expect.poll(() => list('assets/images')).toEqual(['b.png', 'c.png']);
    await expect.poll(() => page.evaluate(() => window.fileManagerTest.store.getFileMeta('assets/Forest/a.png')?.id)).toBe(id);
    expect(await page.evaluate(() => window.fileManagerTest.store.fileMetas!.filter((meta) => meta.path.endsWith('/a.png')).length)).toBe(1);
  });

  it('stores files dropped from the system on a folder tile', async () => {
    await tile('Forest').waitFor();
    await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['dropped'], 'note.txt', { type: 'text/plain' }));
      transfer.items.add(new File(['leaf'], 'leaf.png', { type: 'image/png' }));
      const target = document.querySelector('.fm-tile[aria-label="Forest"]')!;
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    });
    await expect.poll(() => list('assets/Forest')).toEqual(['leaf.png', 'note.txt', 'oak.png', 'sub']);
    // A file is listed from its creation on, before its bytes are written.
    await expect.poll(() => page.evaluate(() => window.fileManagerTest.read('assets/Forest/note.txt'))).toBe('dropped');
    expect(await currentPath()).toBe('assets');
  });

  it('offers a free name for a new scene, refuses bad names and opens the new scene', async () => {
    await tile('scenes').dblclick();
    await tile('Main.kvsc').waitFor();
    await page.getByTestId('file-area').click({ button: 'right', position: { x: 600, y: 150 } });
    await menuItem('Create').hover();
    await menuItem('Scene File').click();
    expect(await page.locator('.dialog-title').textContent()).toBe('New Scene File');
    const field = page.locator('.dialog-input');
    expect(await field.inputValue()).toBe('untitled 2');
    for (const [name, error] of [['intro.', 'A name cannot end in a dot or a space.'], ['..', 'A name cannot be "." or "..".'], ['a/b', 'A name cannot contain "/" or "\\".'], ['main', '"main.kvsc" already exists in this folder.']]) {
      await field.fill(name);
      await page.keyboard.press('Enter');
      await expect.poll(() => page.locator('.dialog-error').textContent()).toBe(error);
    }
    await field.fill('intro');
    await page.keyboard.press('Enter');
    await tile('intro.kvsc').waitFor();
    expect(await page.evaluate(() => window.fileManagerTest.windows())).toEqual([{ path: 'assets/scenes/intro.kvsc', editorType: 'scene' }]);
    const scene = JSON.parse((await page.evaluate(() => window.fileManagerTest.read('assets/scenes/intro.kvsc')))!);
    expect(scene).toMatchObject({ name: 'intro', root: { name: 'intro' } });
  });

  it('exports a folder as a pack and imports it into another project', async () => {
    await page.locator('.fm-tree-row[data-path="assets/Forest"]').click({ button: 'right' });
    await menuItem('Export as Pack').click();
    const modal = page.getByRole('dialog', { name: 'Export as Pack' });
    expect(await modal.locator('input').first().inputValue()).toBe('Forest');
    await modal.getByLabel('License').fill('CC-BY 4.0');
    await modal.getByLabel('Tags').fill('trees, , moss ');
    const [download] = await Promise.all([page.waitForEvent('download'), modal.getByRole('button', { name: 'Export' }).click()]);
    expect(download.suggestedFilename()).toBe('Forest.kv-pack');
    const packPath = join(downloads, 'Forest.kv-pack');
    await download.saveAs(packPath);
    const credits = JSON.parse((await page.evaluate(() => window.fileManagerTest.read('assets/Forest/credits.kvcd')))!);
    expect(credits).toMatchObject({ name: 'Forest', author: 'Jane', license: 'CC-BY 4.0', tags: ['trees', 'moss'] });

    await page.evaluate(() => window.fileManagerTest.closeProject());
    await openProject('Town', { 'project.json': JSON.stringify({ name: 'Town', 'build.splashScreens': [] }), 'assets/scenes/Town.kvsc': SCENE });
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.evaluate(() => { void window.fileManagerTest.importPack(); })]);
    await chooser.setFiles(packPath);
    await expect.poll(() => page.locator('.dialog-title').textContent()).toBe('Pack Imported');
    expect(await page.locator('.dialog-message').textContent()).toBe('"Forest" by Jane was imported into assets/Forest.');
    expect(await list('assets/Forest')).toEqual(['credits.kvcd', 'oak.png', 'sub']);
    expect(await page.evaluate(() => window.fileManagerTest.read('assets/Forest/sub/moss.png'))).toBe('moss');
    await expect.poll(() => tile('Forest').count()).toBe(1);
  });
});
