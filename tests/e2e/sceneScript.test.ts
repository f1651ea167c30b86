import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useTestPages } from './support/testPage';

type TestWindow = Window & { sceneScriptTest: {
  state: { stages: string[]; scriptShown: boolean; scopes: Record<string, string> };
  sceneEdit: { sceneRoot: { props: Record<string, unknown> }; sharedScriptToSave(): string | null; sharedScriptStatus: string };
  openProject(name: string, files: Record<string, string>, unreadable?: string[]): Promise<boolean>;
  read(path: string): Promise<string | null>;
  setRoot(props: Record<string, unknown>, children?: unknown[]): void;
} };

const node = (id: string, props: Record<string, unknown>) => ({
  id, name: id, type: 'text', visible: true, userSelect: true, x: 0, y: 0, w: 100, h: 20, rotation: 0, opacity: 1, zIndex: 0, props, children: [],
});

describe('scene preview styles and the scene script editor in Chromium', () => {
  const session = useTestPages({ width: 900, height: 700 });
  let page: Page;

  beforeEach(async () => {
    page = await session.open('sceneScript');
  });

  const run = <T>(fn: (t: TestWindow['sceneScriptTest']) => T | Promise<T>) =>
    page.evaluate(`(${fn.toString()})(window.sceneScriptTest)`) as Promise<T>;
  const colorOf = (selector: string) => page.locator(selector).evaluate((el) => getComputedStyle(el).color);
  const setScriptShown = (shown: boolean) => page.evaluate((value) => { (window as unknown as TestWindow).sceneScriptTest.state.scriptShown = value; }, shown);

  it('styles each stage under its own scope and leaves the page alone, whatever the scene holds', async () => {
    await page.evaluate((n) => (window as unknown as TestWindow).sceneScriptTest.setRoot({}, [n]), node('tex-a', {
      css: ['color: rgb(0, 128, 0)', 'background: red } body { background: rgb(255, 0, 0)'],
      groups: [{ selector: '::before, ::after', css: ['content: "!"'] }],
      states: [{ name: 'x} body {', css: ['color: blue'] }],
    }));
    const scopes = await run((t) => t.state.scopes);
    expect(scopes.a).toMatch(/^se-[0-9a-z]{6}$/);
    expect(scopes.b).not.toBe(scopes.a);
    await expect.poll(() => colorOf('#node-a')).toBe('rgb(0, 128, 0)');
    expect(await colorOf('#node-b')).toBe('rgb(0, 128, 0)');
    expect(await colorOf('#outside')).not.toBe('rgb(0, 128, 0)');
    expect(await page.evaluate(() => getComputedStyle(document.body).backgroundColor)).not.toBe('rgb(255, 0, 0)');
    expect(await page.locator('#outside').evaluate((el) => getComputedStyle(el, '::after').content)).toBe('none');
    expect(await page.locator('#node-a').evaluate((el) => getComputedStyle(el, '::after').content)).toBe('"!"');

    // Closing one stage takes its style element with it; the other stage keeps its look.
    await page.evaluate(() => { (window as unknown as TestWindow).sceneScriptTest.state.stages = ['a']; });
    await expect.poll(() => page.locator(`#se-preview-${scopes.b}`).count()).toBe(0);
    expect(await page.locator(`#se-preview-${scopes.a}`).count()).toBe(1);
    expect(await colorOf('#node-a')).toBe('rgb(0, 128, 0)');
  });

  it('shows the default text, stores an edit inline, marks a syntax error and reopens at the cursor', async () => {
    await run((t) => t.setRoot({}));
    await setScriptShown(true);
    const content = page.locator('.cm-content');
    await expect.poll(() => content.textContent()).toContain('// Called when scene is ready');
    expect(await run((t) => t.sceneEdit.sceneRoot.props.script ?? null)).toBeNull();

    await content.click();
    await page.keyboard.press('Control+End');
    await page.keyboard.type('\n}');
    await expect.poll(() => run((t) => t.sceneEdit.sceneRoot.props.script)).toMatch(/\n}$/);
    await expect.poll(() => page.locator('.cm-lintRange-error').count()).toBeGreaterThan(0);

    await page.keyboard.press('Control+Home');
    for (let i = 0; i < 12; i++) await page.keyboard.press('ArrowRight');
    await setScriptShown(false);
    await expect.poll(() => page.locator('.cm-editor').count()).toBe(0);
    await setScriptShown(true);
    await expect.poll(() => page.locator('.cm-editor').count()).toBe(1);
    // Focus without a click, which would place the cursor itself.
    await page.locator('.cm-content').focus();
    await page.keyboard.type('X');
    await expect.poll(() => run((t) => String(t.sceneEdit.sceneRoot.props.script).slice(0, 14))).toBe('// Called whXe');
  });

  it('shows an unreadable shared script read-only and never offers it for writing', async () => {
    expect(await run((t) => t.openProject('shared-unreadable', { 'assets/scripts/shared.kvss': 'onStart(){ log("kept"); },' }, ['assets/scripts/shared.kvss']))).toBe(true);
    await run((t) => t.setRoot({ scriptRef: 'assets/scripts/shared.kvss' }));
    await setScriptShown(true);
    await expect.poll(() => page.getByRole('alert').textContent()).toContain('assets/scripts/shared.kvss');
    await page.locator('.cm-content').click();
    await page.keyboard.type('lost(){},');
    expect(await page.locator('.cm-content').textContent()).toBe('');
    expect(await run((t) => t.sceneEdit.sharedScriptToSave())).toBeNull();
    expect(await run((t) => t.sceneEdit.sharedScriptStatus)).toBe('unreadable');
  });
});
