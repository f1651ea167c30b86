// Close Project with a scene window holding unsaved changes, in the real editor page: the
// unsaved-changes question comes straight after the click. The bound here is a loose guard
// against a stall; bench/close_project measures the figure itself.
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

/** Milliseconds from the click on Close Project until the frame that shows the question has been drawn. */
async function timeToQuestion(page: Page): Promise<number> {
  await page.locator('.frame-brand').click();
  const item = page.locator('.context-menu').getByText('Close Project', { exact: true });
  await item.waitFor();
  await page.evaluate(() => {
    const probe = window as unknown as { closeClickAt?: number; questionAt?: Promise<number> };
    probe.questionAt = new Promise((resolve) => {
      const seen = () => {
        // The frame after the one that holds the dialog has been drawn.
        if (document.querySelector('.dialog-backdrop .dialog')) requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
        else requestAnimationFrame(seen);
      };
      document.addEventListener('click', () => {
        probe.closeClickAt = performance.now();
        requestAnimationFrame(seen);
      }, { capture: true, once: true });
    });
  });
  await item.click();
  return page.evaluate(async () => {
    const probe = window as unknown as { closeClickAt: number; questionAt: Promise<number> };
    return (await probe.questionAt) - probe.closeClickAt;
  });
}

describe('Close Project', () => {
  it('asks about a scene with unsaved changes straight after the click', async () => {
    const page = await dirtySceneProject(site.browser, site.url);
    const elapsed = await timeToQuestion(page);
    const question = page.getByRole('dialog', { name: 'Unsaved Scene Changes' });
    await question.waitFor();
    expect(elapsed).toBeLessThan(500);
    // Keeping the scene keeps the project open.
    await question.getByRole('button', { name: 'Cancel' }).click();
    await expect(page.locator('.project-editor').count()).resolves.toBe(1);
    await page.context().close();
  });
});
