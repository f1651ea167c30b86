// The road to a chapter in the built editor page: a Basic Template project made through
// the hub in browser storage, its chapter opened from the file browser, and the project's
// files read and written in browser storage.
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import { fileTile } from './editorRoad';

export interface StoryPage { context: BrowserContext; page: Page; projectName: string }

let made = 0;

/** A fresh browser context with a new Basic Template project open in the frame. */
export async function openTemplateProject(
  browser: Browser, url: string, options: { touch?: boolean; settings?: Record<string, unknown> } = {},
): Promise<StoryPage> {
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, hasTouch: options.touch ?? false });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error));
  await page.goto(url);
  if (options.settings) {
    await page.evaluate((entries) => {
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(`app_settings_${key}`, JSON.stringify(value));
    }, options.settings);
    await page.reload();
  }
  made += 1;
  const projectName = `Story ${process.pid} ${made}`;
  await page.getByRole('tab', { name: 'Templates' }).click();
  await page.click('[data-template="basic_template"]');
  const dialog = page.getByRole('dialog', { name: 'New Project' });
  await dialog.getByLabel('Project Name *').fill(projectName);
  await dialog.getByLabel('Browser Storage').check();
  await dialog.getByRole('button', { name: 'Create Project' }).click();
  await page.locator('.project-editor').waitFor();
  return { context, page, projectName };
}

/** A file of the project, read from browser storage; null when there is none. */
export function readProjectFile({ page, projectName }: StoryPage, path: string): Promise<string | null> {
  return page.evaluate(async ({ folder, path }) => {
    let dir = await (await (await navigator.storage.getDirectory()).getDirectoryHandle('projects')).getDirectoryHandle(folder);
    const segments = path.split('/');
    try {
      for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment);
      return await (await (await dir.getFileHandle(segments[segments.length - 1])).getFile()).text();
    } catch {
      return null;
    }
  }, { folder: projectName, path });
}

export function writeProjectFile({ page, projectName }: StoryPage, path: string, text: string): Promise<void> {
  return page.evaluate(async ({ folder, path, text }) => {
    let dir = await (await (await navigator.storage.getDirectory()).getDirectoryHandle('projects')).getDirectoryHandle(folder);
    const segments = path.split('/');
    for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment, { create: true });
    const writable = await (await dir.getFileHandle(segments[segments.length - 1], { create: true })).createWritable();
    await writable.write(text);
    await writable.close();
  }, { folder: projectName, path, text });
}

export const graphNodeBox = (page: Page, id: string): Locator => page.locator(`.graph-node[data-node-id="${id}"] .graph-node-box`);

/** Opens a chapter of assets/chapters from the file browser. */
export async function openChapterFile(page: Page, name = 'Example Chapter.kvcp'): Promise<void> {
  if (await page.locator('.frame-file-browser-button').isVisible()) await page.locator('.frame-file-browser-button').click();
  if (!(await fileTile(page, name).isVisible())) await fileTile(page, 'chapters').dblclick();
  await fileTile(page, name).dblclick();
}

type KeptChapter = { nodes: Record<string, unknown>[]; groups: { id: string; nodeIds: string[] }[] };

/** The chapter the story store holds, as it persists it: its draft's base and the entries of its parts. */
export function keptChapter(page: Page): Promise<KeptChapter | undefined> {
  return page.evaluate(() => {
    // The chapter's draft is written once the input settles, and at once when the page is left.
    window.dispatchEvent(new Event('pagehide'));
    type Entry = { parts?: string[]; value: Record<string, unknown> };
    const read = (key: string, at: string): unknown => {
      const entry = JSON.parse(localStorage.getItem(key) ?? 'null') as Entry;
      if (entry.parts) entry.value[at] = entry.parts.map((name) => read(`${key}/${name}`, at));
      return entry.value;
    };
    const draft = JSON.parse(localStorage.getItem('story.draft') ?? '{}') as Record<string, unknown>;
    for (const [member, at] of Object.entries((draft['#entries'] ?? {}) as Record<string, string>)) draft[member] = read(`story.draft/${member}`, at);
    return draft.editingChapter as KeptChapter | undefined;
  });
}

/** A node of the chapter the story store holds, as it persists it. */
export async function heldNode(page: Page, id: string): Promise<Record<string, unknown> | undefined> {
  return (await keptChapter(page))?.nodes.find((node) => node.id === id);
}
