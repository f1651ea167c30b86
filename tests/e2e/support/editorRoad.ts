// The editor page's road from the project hub into the project editor frame, shared by
// the browser tests that drive the whole editor.
import type { Locator, Page } from 'playwright-core';
import type { ProjectFiles } from '../../support/fixtureProject';

/** Writes a project into the page's browser storage, where the browser-storage backend keeps its projects. */
export async function seedBrowserProject(page: Page, folder: string, files: ProjectFiles): Promise<void> {
  const entries = [...files].map(([path, bytes]) => [path, Buffer.from(bytes).toString('base64')] as const);
  await page.evaluate(async ({ folder, entries }) => {
    const projects = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects', { create: true });
    const root = await projects.getDirectoryHandle(folder, { create: true });
    for (const [path, base64] of entries) {
      const segments = path.split('/');
      let dir = root;
      for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment, { create: true });
      const writable = await (await dir.getFileHandle(segments[segments.length - 1], { create: true })).createWritable();
      await writable.write(Uint8Array.from(atob(base64), (char) => char.charCodeAt(0)));
      await writable.close();
    }
  }, { folder, entries });
}

/** Makes a browser-storage project from a hub template and waits for its frame. */
export async function createTemplateProject(page: Page, template: string, name: string): Promise<void> {
  await page.getByRole('tab', { name: 'Templates' }).click();
  await page.click(`[data-template="${template}"]`);
  const dialog = page.getByRole('dialog', { name: 'New Project' });
  await dialog.getByLabel('Project Name *').fill(name);
  await dialog.getByLabel('Browser Storage').check();
  await dialog.getByRole('button', { name: 'Create Project' }).click();
  await page.waitForSelector('[data-project-loaded]');
}

/** Opens the project listed in the hub under `name` and waits for the frame. */
export async function openProjectFromHub(page: Page, name: string): Promise<void> {
  await page.locator(`[data-project-name="${name.replace(/["\\]/g, '\\$&')}"]`).click();
  await page.locator('.project-editor').waitFor();
}

/** Chooses an entry of the brand menu (and of its submenu when `child` is given). */
export async function chooseFromBrandMenu(page: Page, entry: string, child?: string): Promise<void> {
  await page.locator('.frame-brand').click();
  const item = page.locator('.context-menu').getByText(entry, { exact: true });
  if (child === undefined) {
    await item.click();
    return;
  }
  await item.hover();
  await page.getByText(child, { exact: true }).click();
}

const escaped = (text: string): string => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The file browser's tile of the entry named `name`, with or without its extension: the whole name, not a part. */
export const fileTile = (page: Page, name: string): Locator =>
  page.locator('.fm-tile', { has: page.locator('.fm-tile-name', { hasText: new RegExp(`^${escaped(name)}(\\.[^.]+)?$`) }) });

/**
 * Opens a project file from the file browser: its folder in the tree, then a double-click on
 * its tile. The tiles of the folder shown before stay a moment after the click, so the tile is
 * found by its whole name: a tile "Mulish-400.woff2" there is not the folder "Mulish".
 */
export async function openFromFileBrowser(page: Page, folder: string, name: string): Promise<void> {
  if (await page.locator('.frame-file-browser-button').isVisible()) await page.locator('.frame-file-browser-button').click();
  await page.locator(`.fm-tree-row[data-path="${folder}"]`).click();
  await fileTile(page, name).dblclick();
}

/** The text of a file of a browser-storage project, read back from the page's storage. */
export function readProjectFile(page: Page, project: string, path: string): Promise<string> {
  return page.evaluate(async ({ project, path }) => {
    let dir = await (await (await navigator.storage.getDirectory()).getDirectoryHandle('projects')).getDirectoryHandle(project);
    const segments = path.split('/');
    for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment);
    return (await (await dir.getFileHandle(segments[segments.length - 1])).getFile()).text();
  }, { project, path });
}

/** Chooses a node type from the "Add Object" submenu of a tree row's context menu. */
export async function addFromContextMenu(page: Page, rowSelector: string, kind: string): Promise<void> {
  await page.locator(rowSelector).first().click({ button: 'right' });
  await page.locator('.context-menu').getByText('Add Object', { exact: true }).hover();
  await page.locator('.context-menu').getByText(kind, { exact: true }).click();
}
