// Close Project with a scene window holding unsaved changes, in the real editor page: the
// unsaved-changes question comes straight after the click, with nothing behind it that stalls
// its fade; bench/close_project measures how soon it is drawn.
import { describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { openFromFileBrowser, createTemplateProject } from './support/editorRoad';

const site = useEditorSite();

/** A Basic Template project with its main menu open in a scene window that holds an unsaved edit. */
async function dirtySceneProject(browser: Browser, url: string): Promise<Page> {
  const page = await (await site.browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
  await page.goto(url);
  await createTemplateProject(page, 'basic_template', 'Closing');
  await openFromFileBrowser(page, 'assets/scenes', 'Main Menu');
  await page.locator('.canvas-stage [data-wrapper-id="tex-title0001"]').waitFor();
  await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).click();
  await page.keyboard.press('Delete');
  await page.locator('.scene-canvas .tool.save.dirty').waitFor();
  return page;
}

/** What the page draws behind the question on its first frame, and once the question has faded in. */
async function backdropAroundTheQuestion(page: Page): Promise<{ fading: string; fadingFilter: string; settledFilter: string }> {
  await page.locator('.frame-brand').click();
  const item = page.locator('.context-menu').getByText('Close Project', { exact: true });
  await item.waitFor();
  await page.evaluate(() => {
    const probe = window as unknown as { firstFrame?: Promise<{ fading: string; fadingFilter: string }> };
    probe.firstFrame = new Promise((resolve) => {
      const seen = () => {
        const backdrop = document.querySelector<HTMLElement>('.dialog-backdrop');
        if (!backdrop?.querySelector('.dialog')) return requestAnimationFrame(seen);
        resolve({
          fading: String(backdrop.classList.contains('dialog-enter-active')),
          fadingFilter: getComputedStyle(backdrop).backdropFilter,
        });
      };
      document.addEventListener('click', () => requestAnimationFrame(seen), { capture: true, once: true });
    });
  });
  await item.click();
  const first = await page.evaluate(() => (window as unknown as { firstFrame: Promise<{ fading: string; fadingFilter: string }> }).firstFrame);
  const backdrop = page.locator('.dialog-backdrop');
  await expect.poll(() => backdrop.getAttribute('class')).not.toContain('dialog-enter-active');
  const settledFilter = await backdrop.evaluate((element) => getComputedStyle(element).backdropFilter);
  return { ...first, settledFilter };
}

describe('Close Project', () => {
  it('asks about a scene with unsaved changes straight after the click', async () => {
    const page = await dirtySceneProject(site.browser, site.url);
    // Without a GPU a blur of the whole page, redrawn on every frame of the fade, stalls the
    // page for most of the fade: the blur comes once the question stands.
    const backdrop = await backdropAroundTheQuestion(page);
    expect(backdrop).toEqual({ fading: 'true', fadingFilter: 'none', settledFilter: 'blur(3px)' });
    const question = page.getByRole('dialog', { name: 'Unsaved Scene Changes' });
    await question.waitFor();
    // Keeping the scene keeps the project open.
    await question.getByRole('button', { name: 'Cancel' }).click();
    await expect(page.locator('.project-editor').count()).resolves.toBe(1);
    await page.context().close();
  });
});
