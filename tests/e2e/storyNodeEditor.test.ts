// The node text editor and the story preview in the built editor page (dist/), on a Basic
// Template project made in browser storage: writing in a node, its links drawn in the graph,
// toolbar inserts, renames and undo across the two windows, and playing a chapter.
import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { openFromFileBrowser } from './support/editorRoad';
import {
  graphNodeBox, heldNode, openChapterFile, openTemplateProject, readProjectFile, writeProjectFile, type StoryPage,
} from './support/storyRoad';

const site = useEditorSite();
const sessions: StoryPage[] = [];

// Registered after the site's hooks, so it runs before they close the browser.
afterAll(async () => {
  for (const session of sessions) await session.context.close();
});

async function project(settings?: Record<string, unknown>): Promise<StoryPage> {
  const session = await openTemplateProject(site.browser, site.url, { settings });
  sessions.push(session);
  return session;
}

const editorText = (page: Page) => page.locator('.node-editor .cm-content');

async function openNode(page: Page, id: string): Promise<void> {
  await graphNodeBox(page, id).dblclick();
  await editorText(page).waitFor();
}

async function typeAtEnd(page: Page, text: string): Promise<void> {
  await editorText(page).click();
  await page.keyboard.press('Control+End');
  await page.keyboard.type(text);
}

describe('node editor in Chromium', () => {
  it('draws the links typed in a node, inserts from the toolbar, renames, and gives the text back on the graph\'s undo', async () => {
    const { page } = await project();
    await openChapterFile(page);
    await graphNodeBox(page, 'end').waitFor();
    const edges = page.locator('.graph-edge');
    const before = await edges.count();
    await openNode(page, 'end');
    await typeAtEnd(page, ' <link story>Back</link> <link nowhere>x</link>');
    await expect.poll(() => edges.count()).toBe(before + 1);
    await expect.poll(() => page.locator('.graph-node[data-node-id="end"] .broken-badge').textContent()).toContain('1');
    expect(await page.locator('.chapter-save.dirty').count()).toBe(1);

    // One snapshot of the chapter after the typing, one after the insert.
    await page.waitForTimeout(700);
    await page.getByRole('button', { name: 'Insert Pause' }).click();
    await expect.poll(async () => (await heldNode(page, 'end'))?.content).toMatch(/\[Pause\(1\)\]$/);
    await page.waitForTimeout(700);

    // Undo in the graph takes the chapter back a step at a time; the editor follows.
    await page.locator('.graph-background').click({ position: { x: 20, y: 20 } });
    await page.keyboard.press('Control+z');
    await expect.poll(() => editorText(page).textContent()).not.toContain('[Pause(1)]');
    expect(await editorText(page).textContent()).toContain('nowhere');
    await page.keyboard.press('Control+z');
    await expect.poll(() => editorText(page).textContent()).not.toContain('nowhere');
    expect(await heldNode(page, 'end')).toMatchObject({ content: expect.not.stringContaining('<link story>') });

    await page.getByRole('button', { name: 'Rename node' }).click();
    const field = page.locator('.node-editor-rename');
    await field.fill('the end!');
    expect(await field.inputValue()).toBe('the_end_');
    await field.press('Enter');
    await graphNodeBox(page, 'the_end').waitFor();
    await expect.poll(() => page.locator('.draggable-window[data-window-id="storyNode"]').getAttribute('aria-label')).toBe('Node - The End');

    await page.locator('.node-editor-menu').click();
    await page.locator('.context-menu-item', { hasText: 'Help' }).click();
    const help = page.getByRole('dialog', { name: 'Syntax Reference' });
    await help.getByRole('tab', { name: 'Logic' }).click();
    expect(await help.textContent()).toContain('{for ($i in range(1, 4))');
    await help.getByRole('button', { name: 'Close' }).click();
    await expect.poll(() => help.count()).toBe(0);

    // Escape closes the reference too, and the focus goes back to the menu it came from.
    await page.locator('.node-editor-menu').click();
    await page.locator('.context-menu-item', { hasText: 'Help' }).click();
    await help.waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => help.count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.classList.contains('node-editor-menu'))).toBe(true);
  });

  it('saves the chapter with Ctrl+S from the node text while another document\'s window is in front', async () => {
    const session = await project();
    const { page } = session;
    await openChapterFile(page);
    await openNode(page, 'end');
    await openFromFileBrowser(page, 'assets/scenes', 'Game');
    await page.locator('.scene-editor .canvas-stage').waitFor();
    await typeAtEnd(page, ' Written here.');
    await page.keyboard.press('Control+s');
    await expect.poll(() => readProjectFile(session, 'assets/chapters/Example Chapter.kvcp')).toContain('Written here.');
    await page.locator('.chapter-status', { hasText: 'Saved' }).waitFor();
    expect(await page.locator('.chapter-save.dirty').count()).toBe(0);
  });
});

const PLAY_CHAPTER = {
  id: 'play', name: 'Play', description: '', tags: [], groups: [],
  nodes: [
    { id: 'a', x: 0, y: 0, isStartNode: true, connections: [], brokenLinks: [], content: 'Hello [AwaitClick()] world [LinkOption(b, To B)][LinkOption(c, To C)]' },
    { id: 'b', x: 250, y: 0, connections: [], brokenLinks: [], content: 'Now <link c>onwards</link>' },
    { id: 'c', x: 500, y: 0, connections: [], brokenLinks: [], content: '{print(localStorage.clear())}{print(window.__KORVEL_INTERNALS__.invoke("x"))}A long passage of words revealed slowly [Pause(3)] to the very end ' },
  ],
};

describe('story preview in Chromium', () => {
  it('plays from a node: reveal, click wait, options, a link, Jump to End and Replay, with no reach into the page', async () => {
    const session = await project({ webFonts_cssEndpoint: site.url.replace(/\/$/, '') });
    const { page } = session;
    await writeProjectFile(session, 'assets/chapters/Play.kvcp', JSON.stringify(PLAY_CHAPTER, null, 2));
    await page.evaluate(() => {
      localStorage.setItem('keep-me', 'yes');
      (window as unknown as { __KORVEL_INTERNALS__: unknown }).__KORVEL_INTERNALS__ = { invoke: () => { localStorage.setItem('bridge-called', 'yes'); } };
    });
    await openChapterFile(page, 'Play.kvcp');
    await openNode(page, 'a');
    await page.getByRole('button', { name: 'Play from this node' }).click();
    const text = page.locator('[data-preview-text]');
    await expect.poll(() => text.textContent()).toBe('Hello ');
    await page.getByText('Awaiting Click').waitFor();
    await text.click();
    await page.getByRole('button', { name: 'To C' }).waitFor();
    await page.getByRole('button', { name: 'To B' }).click();
    await page.locator('.preview-word[data-action="c"]', { hasText: 'onwards' }).click();
    await expect.poll(() => text.textContent()).toContain('A long');
    await page.getByRole('button', { name: 'Jump to End' }).click();
    await expect.poll(() => text.textContent()).toBe('A long passage of words revealed slowly  to the very end ');
    await page.getByRole('button', { name: 'Replay Page' }).click();
    await expect.poll(() => text.textContent()).not.toContain('very end');
    expect(await page.evaluate(() => [localStorage.getItem('keep-me'), localStorage.getItem('bridge-called')])).toEqual(['yes', null]);
    // The template's font style adds its one web-font link at the configured address.
    const links = await page.evaluate(() => [...document.querySelectorAll('link[id^="gfont-"]')].map((link) => (link as HTMLLinkElement).href));
    expect(links).toEqual([`${site.url}css2?family=NovaMono-400&display=swap`]);
    // Closing the preview stops the story and the node editor comes back.
    await page.locator('.draggable-window[data-window-id="storyPreview"]').getByRole('button', { name: 'Close' }).click();
    await editorText(page).waitFor();
  });
});
