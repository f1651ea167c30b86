// The author's road by keyboard alone through the real editor page: from the folder tree
// into the file listing, through its tiles with the arrows, a chapter opened with Enter, and
// a node of the chapter's graph reached with Tab and opened with Enter; and the whole road
// from the hub to a build, with the focus shown at every step.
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

/**
 * How the page shows where the focus is: "ring" when the focused element (or the entry it
 * names as its active one, or the text editor it belongs to) draws a focus ring, an outline,
 * an accent border or an accent stroke; otherwise what holds the focus, for the failure.
 */
function focusShownNow(): string {
  const active = document.activeElement;
  if (!active || active === document.body) return 'the page body';
  const probe = document.createElement('i');
  probe.style.color = 'var(--primary-a10)';
  document.body.append(probe);
  const accent = getComputedStyle(probe).color;
  probe.remove();
  const ringed = (element: Element | null) => {
    if (!element) return false;
    const style = getComputedStyle(element);
    return (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) || style.boxShadow !== 'none'
      || style.borderTopColor === accent || (element instanceof SVGElement && style.stroke === accent);
  };
  const named = active.getAttribute('aria-activedescendant');
  const shows = [active, named ? document.getElementById(named) : null, active.closest('.cm-editor'), ...active.querySelectorAll('svg *')];
  if (active.matches(':focus-visible') && shows.some(ringed)) return 'ring';
  return `${active.tagName.toLowerCase()}.${[...active.classList].join('.')} shows no focus`;
}

/** How the focus shows, once the page has drawn it (a text editor marks its focus a moment after it takes it). */
async function focusShown(page: Page): Promise<string> {
  try {
    await expect.poll(() => page.evaluate(focusShownNow), { timeout: 2000 }).toBe('ring');
    return 'ring';
  } catch {
    return page.evaluate(focusShownNow);
  }
}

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

  it('goes from the hub through a new project, a chapter, a node, its text, a scene, its tree and inspector to a build', async () => {
    const page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(site.url);
    await page.getByRole('tab', { name: 'Templates' }).waitFor();
    const landings: string[] = [];
    /** Tabs to the element and answers how the focus shows there. */
    const reach = async (selector: string, backwards = false) => {
      let found = false;
      for (let i = 0; i < 300 && !found; i++) {
        await page.keyboard.press(backwards ? 'Shift+Tab' : 'Tab');
        found = await page.evaluate((wanted) => document.activeElement?.matches(wanted) ?? false, selector);
      }
      if (!found) throw new Error(`the focus never reached ${selector}; it went through ${landings.join(', ')}`);
      landings.push(`${selector}: ${await focusShown(page)}`);
    };
    const shown = async (what: string) => landings.push(`${what}: ${await focusShown(page)}`);

    // The hub: the Templates tab, a template, the New Project dialog.
    await reach('[role="tab"]');
    await page.keyboard.press('Enter');
    await reach('[data-template="basic_narrative"]');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'New Project' }).waitFor();
    await shown('new project dialog');
    await page.keyboard.type('Road');
    await reach('input[type="radio"][value="browser"]');
    await page.keyboard.press('Space');
    await reach('.dialog-btn-primary');
    // The dialog keeps the keyboard: a round of Tab past its last control comes back to its
    // first, never to the hub it covers.
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press('Tab');
      const inDialog = await page.evaluate(() => document.activeElement === document.body || document.activeElement?.closest('[role="dialog"]') != null);
      expect(inDialog, `Tab ${i + 1} after Create Project`).toBe(true);
    }
    await reach('.dialog-btn-primary');
    await page.keyboard.press('Enter');
    await page.locator('[data-project-loaded]').waitFor();
    await shown('the frame');

    // The file browser, its folder tree and listing, and the chapter.
    if (await page.locator('.frame-file-browser-button').isVisible()) {
      await reach('.frame-file-browser-button');
      await page.keyboard.press('Enter');
    }
    await reach('.fm-tree-row[data-path="assets"] .fm-tree-name');
    await page.keyboard.press('Enter');
    await page.locator('.fm-tile', { hasText: 'chapters' }).waitFor();
    await reach('.fm-grid');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => selectedTiles(page)).toEqual(['chapters']);
    await shown('the chapters folder tile');
    await page.keyboard.press('Enter');
    await page.locator('.fm-tile', { hasText: 'Example Narrative' }).waitFor();
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => selectedTiles(page)).toEqual(['Example Narrative.kvcp']);
    await page.keyboard.press('Enter');
    await page.locator('.chapter-editor .graph-node[data-node-id="start"]').waitFor();

    // A node of the graph, opened in the node editor; its text, and Escape out of it.
    await reach('.chapter-editor .graph-node[data-node-id="start"]');
    await page.keyboard.press('Enter');
    await page.locator('.node-editor .cm-content').waitFor();
    await reach('.node-editor .cm-content');
    await page.keyboard.press('Control+End');
    await page.keyboard.type(' By keys.');
    // Ctrl+S saves the chapter from the text; Escape leaves the text for its window.
    await page.keyboard.press('Control+s');
    await expect.poll(() => page.locator('.chapter-save.dirty').count()).toBe(0);
    await page.keyboard.press('Escape');
    expect(await page.evaluate(() => document.activeElement?.classList.contains('node-editor'))).toBe(true);
    await shown('the node editor after Escape');
    // From the window the focus goes on out of it, back past the window's own buttons.
    await reach('.draggable-window[data-window-id="storyNode"] .window-close', true);

    // The scene, from the file browser again.
    await reach('.fm-tree-row[data-path="assets/scenes"] .fm-tree-name', true);
    await page.keyboard.press('Enter');
    await page.locator('.fm-tile', { hasText: 'main.kvsc' }).waitFor();
    await reach('.fm-grid');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => selectedTiles(page)).toEqual(['main.kvsc']);
    await page.keyboard.press('Enter');
    await page.locator('.scene-editor .canvas-stage').waitFor();

    // The scene tree: one stop in the tab order, the arrows among the rows, Enter selects.
    const tree = page.locator('.scene-editor .scene-tree');
    await reach('.scene-editor .scene-tree .tree-row');
    expect(await tree.locator('.tree-row[tabindex="0"]').count()).toBe(1);
    const focusedRow = () => page.evaluate(() => document.activeElement?.getAttribute('data-node-id'));
    const rowKeys: [string, string][] = [
      ['ArrowDown', 'con-portrait01'], ['ArrowDown', 'con-stage00001'], ['ArrowRight', 'tex-maintext01'], ['ArrowLeft', 'con-stage00001'],
    ];
    for (const [key, row] of rowKeys) {
      await page.keyboard.press(key);
      await expect.poll(focusedRow).toBe(row);
      await shown(`the tree row ${row}`);
    }
    await page.keyboard.press('ArrowLeft');
    await expect.poll(() => tree.locator('.tree-row[data-node-id="tex-maintext01"]').count()).toBe(0);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await expect.poll(focusedRow).toBe('tex-maintext01');
    await page.keyboard.press('Enter');
    await expect.poll(() => tree.locator('.tree-row.selected').getAttribute('data-node-id')).toBe('tex-maintext01');
    // Tab leaves the tree from its one stop.
    await page.keyboard.press('Tab');
    expect(await page.evaluate(() => document.activeElement?.closest('.scene-tree') === null)).toBe(true);

    // The inspector: the selected node's name, changed from the keyboard.
    await reach('.scene-editor .scene-inspector-panel .insp-input');
    expect(await page.evaluate(() => (document.activeElement as HTMLInputElement).value)).toBe('Main Text');
    await page.keyboard.press('End');
    await page.keyboard.type(' Two');
    await expect.poll(() => tree.locator('.tree-row.selected .name').textContent()).toBe('Main Text Two');

    // The build window, from the brand menu, and Build.
    await reach('.frame-brand', true);
    await page.keyboard.press('Enter');
    await page.locator('.context-menu').waitFor();
    for (let i = 0; i < 20 && (await page.evaluate(() => document.activeElement?.textContent?.trim())) !== 'Build'; i++) await page.keyboard.press('ArrowDown');
    await shown('the Build entry of the menu');
    await page.keyboard.press('Enter');
    await page.locator('.draggable-window .build-panel').waitFor();
    await reach('.draggable-window .build-panel .build-button.primary');
    await page.keyboard.press('Enter');
    await page.locator('.draggable-window .build-panel').getByText('Done', { exact: true }).waitFor({ timeout: 60_000 });
    await shown('the build window after Build');
    expect(landings.filter((landing) => !landing.endsWith(': ring'))).toEqual([]);
    expect(errors).toEqual([]);
    await page.context().close();
  });
});
