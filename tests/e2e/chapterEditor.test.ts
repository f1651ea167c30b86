// The chapter graph editor in the built editor page (dist/), on a Basic Template project
// made in browser storage through the hub: opened from the file browser, edited with the
// mouse, keys and touch, saved and read back from the project's folder.
import { afterAll, beforeEach, describe, expect, it } from 'vitest';
import type { BrowserContext, Locator, Page } from 'playwright-core';
import {
  graphNodeBox, heldNode, keptChapter, openChapterFile, openTemplateProject, readProjectFile, writeProjectFile, type StoryPage,
} from './support/storyRoad';
import { useEditorSite } from './support/editorSite';
import { openFromFileBrowser } from './support/editorRoad';

const CHAPTER = 'assets/chapters/Example Chapter.kvcp';

const site = useEditorSite();
let context: BrowserContext;
let page: Page;
let session: StoryPage;

// Registered after the site's hooks, so it runs before they close the browser.
afterAll(async () => {
  await context?.close();
});

async function newPage(options: { touch?: boolean; settings?: Record<string, unknown> } = {}): Promise<void> {
  await context?.close();
  session = await openTemplateProject(site.browser, site.url, options);
  ({ context, page } = session);
}

const readFile = (path: string) => readProjectFile(session, path);
const writeFile = (path: string, text: string) => writeProjectFile(session, path, text);
const nodeBox = (id: string) => graphNodeBox(page, id);
const menuItem = (label: string) => page.locator('.context-menu-item', { hasText: new RegExp(`^\\s*${label}\\s*$`) });
const chapterWindow = () => page.locator('.chapter-editor');
const openChapter = (name?: string) => openChapterFile(page, name);
const nodeOf = (id: string) => heldNode(page, id);

async function openExample(): Promise<void> {
  await openChapter();
  await nodeBox('start').waitFor();
}

async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = await locator.boundingBox();
  if (!box) throw new Error('not shown');
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function dragMouse(from: { x: number; y: number }, to: { x: number; y: number }, modifiers: ('Control' | 'Shift')[] = []): Promise<void> {
  for (const key of modifiers) await page.keyboard.down(key);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  for (const key of modifiers) await page.keyboard.up(key);
}

async function groupsHeld(): Promise<{ id: string; nodeIds: string[] }[]> {
  return (await keptChapter(page))?.groups ?? [];
}

async function saveAndRead(): Promise<string> {
  await page.keyboard.press('Control+s');
  await expect.poll(() => chapterWindow().locator('.chapter-save.dirty').count()).toBe(0);
  return (await readFile(CHAPTER)) ?? '';
}

describe('chapter editor in Chromium', () => {
  beforeEach(async () => {
    await newPage();
  });

  it('connects by dragging onto empty canvas and onto a node, renames inline and saves the file in its own form', async () => {
    // A file without frames gets an empty list, added after the keys it had.
    const original = JSON.parse((await readFile(CHAPTER))!) as Record<string, unknown>;
    delete original.groups;
    await writeFile(CHAPTER, JSON.stringify(original, null, 2));
    await openExample();
    const handle = page.locator('.graph-node[data-node-id="start"] .handle-hit');
    const start = await nodeBox('start').boundingBox();
    await dragMouse(await centre(handle), { x: start!.x + 60, y: start!.y + 250 });
    const rename = page.locator('.graph-rename');
    await expect.poll(() => rename.inputValue()).toBe('Start 1');
    await rename.press('Escape');
    expect(await nodeOf('start_1')).toMatchObject({ content: '', connections: [], brokenLinks: [] });
    expect((await nodeOf('start'))?.content).toMatch(/\n<link start_1>Start 1<\/link>$/);

    // Onto a node it is already linked to by an option: nothing is appended.
    const before = (await nodeOf('start'))?.content;
    await dragMouse(await centre(handle), await centre(nodeBox('options')));
    expect((await nodeOf('start'))?.content).toBe(before);
    await dragMouse(await centre(handle), await centre(nodeBox('story')));
    await expect.poll(async () => (await nodeOf('start'))?.connections).toEqual(['start_1', 'story', 'options', 'end']);

    // Inline rename from the node's menu; the links to it follow.
    await nodeBox('start_1').click({ button: 'right' });
    await menuItem('Rename').click();
    await rename.fill('Cave Mouth');
    await rename.press('Enter');
    await nodeBox('cave_mouth').waitFor();
    expect((await nodeOf('start'))?.content).toContain('<link cave_mouth>Cave Mouth</link>');

    const text = await saveAndRead();
    expect(text).toBe(`${JSON.stringify(JSON.parse(text), null, 2)}`);
    const keys = Object.keys(JSON.parse(text) as object);
    expect(keys).toEqual([...Object.keys(original), 'groups']);
    expect(Object.keys((JSON.parse(text) as { nodes: object[] }).nodes[0])).toEqual(['id', 'x', 'y', 'content', 'connections', 'brokenLinks', 'tags', 'isStartNode']);
  });

  it('comes in front of a maximised scene window when the open chapter is double-clicked again', async () => {
    await openExample();
    await openFromFileBrowser(page, 'assets/scenes', 'Main Menu');
    await page.locator('.scene-editor').waitFor();
    // What lies at the middle of the workspace, above the file browser.
    const topWindow = () => page.evaluate(() => {
      const workspace = document.querySelector('.frame-workspace')!.getBoundingClientRect();
      return document.elementFromPoint(workspace.left + workspace.width / 2, workspace.top + 120)?.closest('[data-window-id]')
        ?.querySelector('.chapter-editor, .scene-editor')?.className.split(' ')[0] ?? null;
    });
    await expect.poll(topWindow).toBe('scene-editor');
    await openFromFileBrowser(page, 'assets/chapters', 'Example Chapter');
    await expect.poll(topWindow).toBe('chapter-editor');
    await openFromFileBrowser(page, 'assets/scenes', 'Main Menu');
    await expect.poll(topWindow).toBe('scene-editor');
  });

  it('makes a group from a Ctrl box and moves nodes out of it and into two overlapping frames', async () => {
    await openExample();
    const end = await nodeBox('end').boundingBox();
    // A box from above "end" around its centre only, so most of the node lies outside it.
    await dragMouse({ x: end!.x + 60, y: end!.y - 20 }, { x: end!.x + 100, y: end!.y + 40 }, ['Control']);
    await expect.poll(async () => (await groupsHeld()).map((group) => group.nodeIds)).toEqual([['end']]);
    // A box of 10 or less makes no group.
    await dragMouse({ x: end!.x - 330, y: end!.y + 170 }, { x: end!.x - 322, y: end!.y + 270 }, ['Control']);
    expect(await groupsHeld()).toHaveLength(1);

    // Out of the frame: membership goes on release.
    await dragMouse(await centre(nodeBox('end')), { x: end!.x + 75, y: end!.y + 130 });
    await expect.poll(async () => (await groupsHeld())[0].nodeIds).toEqual([]);

    // Two overlapping frames drawn where the node will be: it joins the first.
    const target = { x: end!.x - 200, y: end!.y + 260 };
    await dragMouse({ x: target.x - 60, y: target.y - 40 }, { x: target.x + 20, y: target.y + 40 }, ['Control']);
    await dragMouse({ x: target.x + 60, y: target.y - 60 }, { x: target.x - 20, y: target.y + 20 }, ['Control']);
    await dragMouse(await centre(nodeBox('end')), target);
    await expect.poll(async () => (await groupsHeld()).map((group) => group.nodeIds)).toEqual([[], ['end'], []]);
  });

  it('refuses to delete the start node, and asks before a dirty chapter is switched or closed', async () => {
    await writeFile('assets/chapters/Second.kvcp', JSON.stringify({ id: 'second', name: 'Second', nodes: [], groups: [], tags: [] }));
    await openExample();
    await nodeBox('start').click({ button: 'right' });
    expect(await menuItem('Delete').getAttribute('aria-disabled')).toBe('true');
    await menuItem('Delete').click({ force: true });
    await page.keyboard.press('Escape');
    expect(await nodeOf('start')).toBeDefined();

    await dragMouse(await centre(nodeBox('end')), { x: 300, y: 600 });
    expect(await chapterWindow().locator('.chapter-save.dirty').count()).toBe(1);
    await openChapter('Second.kvcp');
    const dialog = page.getByRole('dialog', { name: 'There are Unsaved Chapter Changes' });
    await expect.poll(() => dialog.textContent()).toContain('Discard changes and switch chapters?');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await expect.poll(() => chapterWindow().locator('.chapter-crumb').textContent()).toBe('Example Chapter');
    expect(await nodeBox('start').isVisible()).toBe(true);

    // Discard on close, then reopening shows the file as it is.
    const moved = (await nodeOf('end'))?.x;
    await page.locator('.draggable-window', { has: chapterWindow() }).getByRole('button', { name: /close/i }).click();
    await page.getByRole('dialog', { name: 'There are Unsaved Chapter Changes' }).getByRole('button', { name: 'Discard' }).click();
    await expect.poll(() => chapterWindow().count()).toBe(0);
    await openExample();
    expect(moved).not.toBe(750);
    expect((await nodeOf('end'))?.x).toBe(750);
  });

  it('never shows or saves a held chapter under another file with the same id', async () => {
    const copy = JSON.parse((await readFile(CHAPTER))!) as { id: string; nodes: { id: string; x: number }[] };
    copy.nodes.find((node) => node.id === 'end')!.x = 5;
    const copyText = JSON.stringify(copy, null, 2);
    await writeFile('assets/chapters/Copy.kvcp', copyText);
    await openExample();
    await dragMouse(await centre(nodeBox('end')), { x: 300, y: 600 });
    await openChapter('Copy.kvcp');
    await page.getByRole('dialog', { name: 'There are Unsaved Chapter Changes' }).getByRole('button', { name: 'Discard' }).click();
    await expect.poll(async () => (await nodeOf('end'))?.x).toBe(5);
    await page.keyboard.press('Control+s');
    await page.waitForTimeout(300);
    expect(await readFile('assets/chapters/Copy.kvcp')).toBe(copyText);
    expect((JSON.parse((await readFile(CHAPTER))!) as typeof copy).nodes.find((node) => node.id === 'end')!.x).toBe(750);
  });

  it('keeps unsaved edits over a reload of the page', async () => {
    await openExample();
    await dragMouse(await centre(nodeBox('end')), { x: 300, y: 600 });
    const moved = await nodeOf('end');
    await page.waitForTimeout(100);
    await page.reload();
    await nodeBox('end').waitFor();
    // After the reload the window reads the file and weighs the kept chapter against it.
    await expect.poll(() => nodeOf('end')).toEqual(moved);
    await expect.poll(() => chapterWindow().locator('.chapter-save.dirty').count()).toBe(1);
  });

  it('shows a file that is not JSON as its error and leaves it as it was', async () => {
    await writeFile('assets/chapters/Broken.kvcp', '{ "id": "", "nodes": [');
    await openExample();
    await openChapter('Broken.kvcp');
    await chapterWindow().locator('.editor-state--error').waitFor();
    expect(await chapterWindow().locator('.editor-state--error').textContent()).toMatch(/JSON/);
    await page.keyboard.press('Control+s');
    await page.waitForTimeout(200);
    expect(await readFile('assets/chapters/Broken.kvcp')).toBe('{ "id": "", "nodes": [');
    expect(JSON.parse((await readFile(CHAPTER))!)).toMatchObject({ name: 'Example Chapter' });
  });
});

describe('chapter editor view in Chromium', () => {
  it('stops wheel zoom at 10 % and 500 %', async () => {
    await newPage({ settings: { chapterEditor_showZoom: true } });
    await openExample();
    const value = chapterWindow().locator('.graph-zoom-value');
    const canvas = await centre(chapterWindow().locator('.chapter-graph'));
    await page.mouse.move(canvas.x, canvas.y);
    for (let step = 0; step < 40; step += 1) await page.mouse.wheel(0, 100);
    await expect.poll(() => value.textContent()).toBe('10%');
    for (let step = 0; step < 60; step += 1) await page.mouse.wheel(0, -100);
    await expect.poll(() => value.textContent()).toBe('500%');
  });

  it('pinches to zoom and opens the node menu on a long press', async () => {
    await newPage({ touch: true, settings: { chapterEditor_showZoom: true } });
    await openExample();
    const cdp = await context.newCDPSession(page);
    const touch = (type: 'touchStart' | 'touchMove' | 'touchEnd', points: { x: number; y: number }[]) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((point, id) => ({ x: point.x, y: point.y, id })),
    });
    const canvas = await chapterWindow().locator('.chapter-graph').boundingBox();
    const cx = canvas!.x + canvas!.width / 2;
    const cy = canvas!.y + canvas!.height - 120;
    await touch('touchStart', [{ x: cx - 20, y: cy }, { x: cx + 20, y: cy }]);
    for (let step = 1; step <= 5; step += 1) await touch('touchMove', [{ x: cx - 20 - step * 8, y: cy }, { x: cx + 20 + step * 8, y: cy }]);
    await touch('touchEnd', []);
    await expect.poll(() => chapterWindow().locator('.graph-zoom-value').textContent()).toBe('300%');

    await chapterWindow().getByRole('button', { name: 'Reset zoom' }).click();
    const start = await centre(nodeBox('start'));
    // The menu opens while the finger is still down, however long the page takes to get there.
    await touch('touchStart', [start]);
    await menuItem('Test From Here').waitFor();
    await touch('touchEnd', []);
    await expect.poll(() => menuItem('Test From Here').isVisible()).toBe(true);
    expect(await menuItem('Set as Start Node').count()).toBe(0);
  });
});
