// The author's road by keyboard alone through the real editor page: from the folder tree
// into the file listing, through its tiles with the arrows, a chapter opened with Enter, and
// a node of the chapter's graph reached with Tab and opened with Enter.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { createTemplateProject } from './support/editorRoad';

const site = useEditorSite();

/** Presses Tab until the focus is on an element matching `selector`; answers whether it got there. */
async function tabTo(page: Page, selector: string, most = 60): Promise<boolean> {
  for (let i = 0; i < most; i++) {
    await page.keyboard.press('Tab');
    if (await page.evaluate((wanted) => document.activeElement?.matches(wanted) ?? false, selector)) return true;
  }
  return false;
}

const selectedTiles = (page: Page) => page.locator('.fm-tile.selected .fm-tile-name').allTextContents();

describe('the keyboard road', () => {
  it('goes through the file listing into a chapter and opens one of its nodes', async () => {
    const page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(site.url);
    await createTemplateProject(page, 'basic_narrative', 'Keys Only');
    if (await page.locator('.frame-file-browser-button').isVisible()) await page.locator('.frame-file-browser-button').click();
    await page.locator('.fm-tree-row[data-path="assets"]').waitFor();

    // The tree's folder names are buttons: Enter lists the folder.
    await page.locator('.fm-tree-row[data-path="assets"] .fm-tree-name').focus();
    await page.keyboard.press('Enter');
    await page.locator('.fm-tile', { hasText: 'chapters' }).waitFor();
    expect(await tabTo(page, '.fm-grid[role="listbox"]')).toBe(true);
    expect(await page.locator('.fm-grid').getAttribute('aria-label')).toBe('Files');

    await page.keyboard.press('ArrowRight');
    await expect.poll(() => selectedTiles(page)).toEqual(['chapters']);
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => selectedTiles(page)).toEqual(['fonts']);
    const active = await page.locator('.fm-grid').getAttribute('aria-activedescendant');
    expect(await page.locator(`#${active} .fm-tile-name`).textContent()).toBe('fonts');
    await page.keyboard.press('End');
    await expect.poll(() => selectedTiles(page)).toEqual(['scenes']);
    await page.keyboard.press('Home');
    await expect.poll(() => selectedTiles(page)).toEqual(['chapters']);
    await page.keyboard.press('Enter');
    await page.locator('.fm-tile', { hasText: 'Example Narrative' }).waitFor();
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => selectedTiles(page)).toEqual(['Example Narrative.kvcp']);
    await page.keyboard.press('Enter');
    await page.locator('.chapter-editor .graph-node[data-node-id="fonts"]').waitFor();

    // The graph's nodes take the focus in turn; Enter on one opens it in the node editor.
    expect(await tabTo(page, '.chapter-editor .graph-node[data-node-id="fonts"]')).toBe(true);
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Fonts');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('.draggable-window[data-window-id="storyNode"]').getAttribute('aria-label')).toBe('Node - Fonts');
    await expect.poll(() => page.locator('.node-editor .cm-content').textContent()).toContain('Styles can use the project');
    expect(errors).toEqual([]);
    await page.context().close();
  });
});
