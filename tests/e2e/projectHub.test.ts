// The project hub in the built editor page (dist/): projects made from each template in
// browser storage, listed, opened, renamed, exported and imported again, and a new one
// given a git repository. A created project's files are read back from the page and
// built here, so the game it makes is played in Chromium from its start scene.
import { readFile } from 'node:fs/promises';
import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import type { BrowserContext, Page } from 'playwright-core';
import { GITIGNORE_TEXT } from '../../editor/project/hub/projectRepository';
import { useEditorSite } from './support/editorSite';
import { openGameSession, type GameSession } from './support/gameSession';
import { buildProjectGame } from '../support/builtGame';
import { PAGE_WAIT_MS } from '../support/waits';

const site = useEditorSite();

async function openHub(): Promise<Page> {
  const page = await site.browser.newPage({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  return page;
}

async function createInBrowser(page: Page, template: string, name: string, initGit = false): Promise<void> {
  await page.getByRole('tab', { name: 'Templates' }).click();
  await page.click(`[data-template="${template}"]`);
  const dialog = page.getByRole('dialog', { name: 'New Project' });
  await dialog.getByLabel('Project Name *').fill(name);
  await dialog.getByLabel('Browser Storage').check();
  if (initGit) await dialog.getByLabel('Initialize Git').check();
  await dialog.getByRole('button', { name: 'Create Project' }).click();
  await projectOpened(page);
}

/** The project store has opened the project: the root draws the frame in place of the hub. */
async function projectOpened(page: Page): Promise<void> {
  await page.waitForSelector('.project-hub', { state: 'detached' });
}

/** Forgets the open project's session, so the next load shows the hub again. */
async function backToHub(page: Page): Promise<void> {
  await page.evaluate(() => new Promise<void>((resolve) => {
    const request = indexedDB.deleteDatabase('revealer_fs');
    request.onsuccess = () => resolve();
    request.onerror = () => resolve();
    request.onblocked = () => resolve();
  }));
  await page.reload();
  await page.getByRole('tab', { name: 'My Projects' }).waitFor();
}

/** Every file of a browser-storage project folder, by its project path. */
async function projectFiles(page: Page, folder: string): Promise<Map<string, Uint8Array>> {
  const encoded = await page.evaluate(async (name) => {
    const files: Record<string, string> = {};
    const walk = async (dir: FileSystemDirectoryHandle, prefix: string) => {
      for await (const [entryName, handle] of (dir as unknown as { entries(): AsyncIterable<[string, FileSystemHandle]> }).entries()) {
        if (handle.kind === 'directory') await walk(handle as FileSystemDirectoryHandle, `${prefix}${entryName}/`);
        else {
          const bytes = new Uint8Array(await (await (handle as FileSystemFileHandle).getFile()).arrayBuffer());
          let text = '';
          for (const byte of bytes) text += String.fromCharCode(byte);
          files[`${prefix}${entryName}`] = btoa(text);
        }
      }
    };
    const root = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects');
    await walk(await root.getDirectoryHandle(name), '');
    return files;
  }, folder);
  return new Map(Object.entries(encoded).map(([path, text]) => [path, new Uint8Array(Buffer.from(text, 'base64'))]));
}

/** Waits until a browser-storage project's file holds `expected` (page.evaluate awaits the read). */
async function waitForFileText(page: Page, folder: string, name: string, expected: string): Promise<void> {
  const read = () => page.evaluate(async ([project, file]) => {
    const root = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects');
    const handle = await (await root.getDirectoryHandle(project)).getFileHandle(file).catch(() => null);
    return handle ? (await handle.getFile()).text() : null;
  }, [folder, name] as const);
  await expect.poll(read).toBe(expected);
}

const textOf = (files: Map<string, Uint8Array>, path: string) => new TextDecoder().decode(files.get(path));

async function playBuilt(files: Map<string, Uint8Array>, name: string, play: (page: Page) => Promise<void>): Promise<void> {
  const game = await buildProjectGame(files, name);
  const session: GameSession = await openGameSession(game);
  try {
    const page = await session.browser.newPage({ viewport: { width: 1280, height: 720 } });
    const problems: string[] = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) problems.push(message.text());
    });
    page.on('response', (response) => {
      if (response.status() >= 400 && !response.url().endsWith('favicon.ico')) problems.push(`${response.status()} ${response.url()}`);
    });
    await page.goto(session.url);
    await play(page);
    expect(problems).toEqual([]);
  } finally {
    await session.close();
  }
}

/** Clicks the reveal on until the option element shows, then chooses it. */
async function choose(page: Page, clickTarget: string, option: string): Promise<void> {
  for (const until = Date.now() + PAGE_WAIT_MS; Date.now() < until && !(await page.isVisible(option));) {
    await page.click(clickTarget, { position: { x: 10, y: 10 } });
    await page.waitForTimeout(300);
  }
  await page.click(option);
}

describe('creating a project from each template in browser storage', () => {
  it('a blank project is created, opened and listed', async () => {
    const page = await openHub();
    await createInBrowser(page, 'blank', 'Empty One');
    const files = await projectFiles(page, 'Empty One');
    expect(JSON.parse(textOf(files, 'project.json'))).toMatchObject({ name: 'Empty One', 'build.startScene': '' });
    expect(files.has('assets/chapters/first_chapter.kvcp')).toBe(true);
    await backToHub(page);
    await page.waitForSelector('[data-project-name="Empty One"]');
    await page.close();
  });

  it('the narrative template opens, builds and plays its chapter through an option', async () => {
    const page = await openHub();
    await createInBrowser(page, 'basic_narrative', 'My Narrative');
    const files = await projectFiles(page, 'My Narrative');
    await backToHub(page);
    await page.click('[data-project-name="My Narrative"]');
    await projectOpened(page);
    await page.close();

    await playBuilt(files, 'My Narrative', async (game) => {
      await game.waitForFunction(() => document.querySelector('.scene-tex-maintext01')?.textContent?.includes('Welcome'));
      await choose(game, '.scene-con-stage00001', '.scene-tex-option0001');
      await game.waitForFunction(() => document.querySelector('.scene-tex-maintext01')?.textContent?.includes('Text styles come from'));
      // The project's strong style reaches the text its tag opened.
      await game.waitForSelector('.scene-tex-maintext01 .style-strong');
    });
  });

  it('the basic template opens, builds, and plays from its menu into the dialogue with the character', async () => {
    const page = await openHub();
    await createInBrowser(page, 'basic_template', 'My Game');
    const files = await projectFiles(page, 'My Game');
    expect(JSON.parse(textOf(files, 'file-metas.json')).assets).toSatisfy((assets: object) => Object.keys(assets).length === 15);
    await backToHub(page);
    // The listed card carries the project's icon from its own files.
    await expect(page.locator('[data-project-name="My Game"] img').getAttribute('src')).resolves.toMatch(/^blob:/);
    await page.close();

    await playBuilt(files, 'My Game', async (game) => {
      await game.click('.scene-but-play00001');
      await game.waitForFunction(() => document.querySelector('.scene-tex-narrtext1')?.textContent?.includes('Pibbo'));
      await expect(game.locator('.scene-tex-nametext1').textContent()).resolves.toBe('Pibbo');
      await expect(game.locator('.scene-con-charlayr1 img').getAttribute('src')).resolves.toMatch(/pibo_idle\.webp$/);
      // "Show me around" leads to the options, where "Characters" draws Pibbo in his drawing variant.
      await choose(game, '.scene-img-narrbox01', '.scene-but-option001');
      await game.waitForFunction(() => document.querySelector('.scene-tex-narrtext1')?.textContent?.includes('What would you like to know?'));
      await game.waitForFunction(() => document.querySelector('.scene-tex-option002')?.textContent === 'Characters');
      await choose(game, '.scene-img-narrbox01', '.scene-but-option002');
      await game.waitForFunction(() => document.querySelector('.scene-con-charlayr1 img')?.getAttribute('src')?.endsWith('pibo_draw.webp'));
    });
  });
});

describe('managing listed projects', () => {
  it('opens Preferences from the brand in a floating window and closes it', async () => {
    const page = await openHub();
    await page.locator('.hub-brand').click();
    await page.locator('.context-menu').getByText('Preferences', { exact: true }).click();
    const window = page.locator('.draggable-window', { has: page.locator('.window-title', { hasText: 'Preferences' }) });
    await window.locator('.preferences').waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.closest('.draggable-window .preferences') != null)).toBe(true);
    await window.locator('.window-close').click();
    await expect.poll(() => window.count()).toBe(0);
    await page.close();
  });

  it('renames a project, exports it, and imports the export under the archive name', async () => {
    const page = await openHub();
    await createInBrowser(page, 'basic_narrative', 'Journey');
    await backToHub(page);

    await page.click('[data-project-name="Journey"] button[aria-label="More options"]');
    await page.getByText('Rename', { exact: true }).click();
    const rename = page.getByRole('dialog', { name: 'Rename Project' });
    await rename.getByLabel('New Name *').fill('Journey/Home');
    await rename.getByRole('button', { name: 'Rename' }).click();
    await expect(rename.getByRole('alert').textContent()).resolves.toBe('Name contains invalid characters');
    await rename.getByLabel('New Name *').fill('Odyssey');
    await rename.getByRole('button', { name: 'Rename' }).click();
    await page.waitForSelector('[data-project-name="Odyssey"]');

    await page.click('[data-project-name="Odyssey"] button[aria-label="More options"]');
    const download = page.waitForEvent('download');
    await page.getByText('Export', { exact: true }).click();
    const exported = await download;
    expect(exported.suggestedFilename()).toBe('Odyssey.korvel');
    const archivePath = await exported.path();
    const archive = await JSZip.loadAsync(await readFile(archivePath));
    const archived = Object.values(archive.files).filter((entry) => !entry.dir).map((entry) => entry.name).sort();
    expect(archived).toContain('assets/chapters/Example Narrative.kvcp');

    await page.setInputFiles('[data-hub-import]', { name: 'Trip.KORVEL', mimeType: 'application/octet-stream', buffer: await readFile(archivePath) });
    await projectOpened(page);
    const imported = await projectFiles(page, 'Odyssey');
    expect([...imported.keys()].sort()).toEqual(archived);
    expect(JSON.parse(textOf(imported, 'project.json')).name).toBe('Odyssey');

    await backToHub(page);
    await page.waitForSelector('[data-project-name="Odyssey"]');
    await expect(page.locator('[data-project-name="Odyssey"]').count()).resolves.toBe(2);
    await page.close();
  });

  it('a project created with Initialize Git has .git on branch main and the .gitignore', async () => {
    const page = await openHub();
    await createInBrowser(page, 'blank', 'Versioned', true);
    // The repository is written after the project has opened; wait for its last file.
    await waitForFileText(page, 'Versioned', '.gitignore', GITIGNORE_TEXT);
    const files = await projectFiles(page, 'Versioned');
    expect(textOf(files, '.git/HEAD')).toBe('ref: refs/heads/main\n');
    expect(files.has('.git/config')).toBe(true);
    expect(textOf(files, '.gitignore')).toBe(GITIGNORE_TEXT);
    expect(GITIGNORE_TEXT.split('\n')).toHaveLength(18);
    await page.close();
  });
});

/** Opens the hub in the context and its New Project dialog for a blank project, noting the page's errors. */
async function openNewProjectDialog(context: BrowserContext) {
  const page = await context.newPage();
  const problems: string[] = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).click();
  await page.click('[data-template="blank"]');
  return { page, dialog: page.getByRole('dialog', { name: 'New Project' }), problems };
}

describe('a browser without origin-private storage', () => {
  it.each([
    { folders: true, chosen: 'This Device' },
    { folders: false, chosen: null },
  ])('shows Browser Storage unavailable with its reason (device folders: $folders)', async ({ folders, chosen }) => {
    const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.addInitScript((keepFolders) => {
      delete (StorageManager.prototype as Partial<StorageManager>).getDirectory;
      if (!keepFolders) delete (window as Partial<Window> & { showDirectoryPicker?: unknown }).showDirectoryPicker;
    }, folders);
    const { dialog, problems } = await openNewProjectDialog(context);
    const browserChoice = dialog.getByLabel('Browser Storage');
    expect(await browserChoice.isDisabled()).toBe(true);
    expect(await browserChoice.isChecked()).toBe(false);
    await dialog.getByText("Your browser doesn't offer storage for projects inside the browser - try Chrome, Edge or Firefox.").waitFor();
    expect(await dialog.getByLabel('This Device').isDisabled()).toBe(!folders);
    expect(await dialog.getByLabel('This Device').isChecked()).toBe(chosen === 'This Device');
    expect(await dialog.getByRole('button', { name: 'Create Project' }).isDisabled()).toBe(chosen === null);
    expect(await dialog.textContent()).not.toContain('getDirectory');
    expect(problems).toEqual([]);
    await context.close();
  });
});

describe('a browser whose origin-private storage refuses to open', () => {
  it('offers neither Browser Storage nor Import, and says why in its own words', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
    // As a private window of some browsers does: the function is there, every call is refused.
    await context.addInitScript(() => {
      StorageManager.prototype.getDirectory = () => Promise.reject(new DOMException('Security error when calling GetDirectory', 'SecurityError'));
      delete (window as Partial<Window> & { showDirectoryPicker?: unknown }).showDirectoryPicker;
    });
    const { page, dialog, problems } = await openNewProjectDialog(context);
    await dialog.getByText('Your browser refuses storage for projects in this window (private windows often do) - open the editor in a normal window.').waitFor();
    const browserChoice = dialog.getByLabel('Browser Storage');
    expect(await browserChoice.isDisabled()).toBe(true);
    expect(await browserChoice.isChecked()).toBe(false);
    const create = dialog.getByRole('button', { name: 'Create Project' });
    expect(await create.isDisabled()).toBe(true);
    expect(await create.evaluate((button) => getComputedStyle(button).opacity)).toBe('0.5');
    expect(await dialog.textContent()).not.toContain('Security error');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    expect(await page.getByRole('button', { name: 'Import' }).isDisabled()).toBe(true);
    expect(problems).toEqual([]);
    await context.close();
  });
});
