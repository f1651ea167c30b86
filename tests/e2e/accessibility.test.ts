// axe-core over the editor's main screens in the real page, in both themes: the hub, the
// project frame, the chapter, the node editor, the 2D scene, the build window and the
// preferences, each with no critical or serious fault.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, createTemplateProject, openFromFileBrowser } from './support/editorRoad';

const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

interface Fault { rule: string; impact: string; targets: string[]; summary: string }

declare const axe: {
  run(context: Document, options: object): Promise<{ violations: { id: string; impact: string | null; nodes: { target: string[]; failureSummary?: string }[] }[] }>;
};

/** The critical and serious faults axe finds in the page as it is now. */
async function seriousFaults(page: Page): Promise<Fault[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: AXE_SOURCE });
  // Animations and transitions are settled first, so that colours are read as they end: none of
  // them runs any more, and no element still waits to begin one (a transition's classes come a
  // frame before it starts), however late a loaded machine draws its frames.
  await page.waitForTimeout(400);
  await page.waitForFunction(() => !document.querySelector('[class*="-enter-"], [class*="-leave-"]')
    && document.getAnimations().every((animation) => animation.playState !== 'running'
      || animation.effect?.getComputedTiming().endTime === Infinity));
  const violations = await page.evaluate(async () => (await axe.run(document, { resultTypes: ['violations'] })).violations
    .filter((violation) => violation.impact === 'critical' || violation.impact === 'serious')
    .map((violation) => ({
      rule: violation.id,
      impact: violation.impact ?? '',
      targets: violation.nodes.slice(0, 5).map((node) => node.target.join(' ')),
      summary: violation.nodes[0]?.failureSummary?.split('\n').slice(0, 3).join(' ') ?? '',
    })));
  return violations;
}

const site = useEditorSite();

describe.each(['dark', 'light'] as const)('the %s theme', (theme) => {
  let page: Page;
  beforeAll(async () => {
    page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
    await page.goto(site.url);
    await page.evaluate((chosen) => localStorage.setItem('app_settings_theme', JSON.stringify(chosen)), theme);
    await page.reload();
    await page.getByRole('tab', { name: 'Templates' }).waitFor();
  });
  afterAll(async () => {
    await page?.context().close();
  });

  it('names the page\'s language once the UI language is known', async () => {
    expect(await page.evaluate(() => document.documentElement.lang)).toBe('en');
  });

  it.each([
    ['the hub', async () => {
      await page.getByRole('tab', { name: 'Templates' }).click();
      await page.locator('[data-template="basic_narrative"]').waitFor();
    }],
    ['the hub\'s projects', async () => {
      await page.getByRole('tab', { name: 'My Projects' }).click();
    }],
    ['the hub\'s preferences', async () => {
      await page.locator('.hub-brand').click();
      await page.locator('.context-menu').getByText('Preferences', { exact: true }).click();
      await page.locator('.draggable-window .preferences').waitFor();
    }],
    ['the project frame', async () => {
      await page.locator('.draggable-window .window-close').click();
      await createTemplateProject(page, 'basic_narrative', `Axe ${theme}`);
      await page.locator('.fm-tree-row[data-path="assets"]').waitFor();
    }],
    ['the chapter', async () => {
      await openFromFileBrowser(page, 'assets/chapters', 'Example Narrative');
      await page.locator('.chapter-editor .graph-node[data-node-id="start"]').waitFor();
    }],
    ['the node editor', async () => {
      await page.locator('.chapter-editor .graph-node[data-node-id="start"]').focus();
      await page.keyboard.press('Enter');
      await page.locator('.node-editor .cm-content').waitFor();
    }],
    ['the scene', async () => {
      await openFromFileBrowser(page, 'assets/scenes', 'main');
      await page.locator('.scene-editor .canvas-stage').waitFor();
      await page.locator('.scene-editor .scene-tree .tree-row[data-node-id="tex-maintext01"]').click();
    }],
    ['the scene\'s own inspector', async () => {
      await page.locator('.scene-editor .scene-tree .root-row').click();
      await page.locator('.scene-editor .color-swatch').first().waitFor();
    }],
    ['the build window', async () => {
      await chooseFromBrandMenu(page, 'Build');
      await page.locator('.draggable-window .build-panel').waitFor();
    }],
    ['the frame\'s preferences', async () => {
      await chooseFromBrandMenu(page, 'Preferences');
      await page.locator('.draggable-window .preferences').waitFor();
    }],
  ])('finds no critical or serious fault in %s', async (_, reach) => {
    await reach();
    expect(await seriousFaults(page)).toEqual([]);
  });
});
